#pragma once
// The configuration window. Created hidden at start-up; its pages are filled in
// as the preferences are built.

#include <QWidget>
#include <functional>

class TForm5 : public QWidget {
    Q_OBJECT
public:
    // Restores "Systray" (default on) and, when it is on, calls addTrayIcon.
    explicit TForm5(const std::function<void()>& addTrayIcon, QWidget* parent = nullptr);
};
