#pragma once
// The program's windows, created once in a fixed order at start-up and alive
// until the end, and the two shutdown steps ("Exit" and the main window's
// closing).

#include <QString>
#include <functional>
#include <memory>

class QWidget;
class TDialog1;
class TDsps;
class TForm1;
class TForm2;
class TForm5;
class Teq2;
class Tform3;
class Tid32;

class Program {
public:
    // Called right after each window's creation step, in start-up order
    // (tests follow the order and the state each step leaves behind).
    using WindowCreated = std::function<void(QWidget& window)>;

    // Creates every window in start-up order; the audio library is running
    // and the title display shows "Ready" when it returns.
    explicit Program(const QString& commandLineFile, const WindowCreated& created = {});
    ~Program();

    TForm1& form1() { return *form1_; }
    TForm2& form2() { return *form2_; }
    TDialog1& dialog1() { return *dialog1_; }

    // "Exit" in the popup menus (Ctrl+X).
    void quit();
    // The main window closes: stop the timers, save the playlist, free audio.
    void shutDown();

private:
    void wirePeers();
    void showWindow(const QString& what);

    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<Tid32> id32_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm5> form5_;
    std::unique_ptr<Teq2> eq2_;
    std::unique_ptr<Tform3> form3_;
    std::unique_ptr<TDialog1> dialog1_;
    std::unique_ptr<TDsps> dsps_;
};
