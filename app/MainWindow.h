#pragma once
// The main window: a frameless strip shaped and painted by the skin, holding
// the player panel and the popup menu. It keeps its place, its "Stay on top"
// and its skin name in the settings, is dragged by its background, and runs
// the ticks of the other windows (playlist resize, spectrum, folder scan).

#include <QString>
#include <QTimer>
#include <QWidget>

#include "platform/TimerService.h"

namespace vornacle {

class MainMenu;
class PlayerPanel;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // The spectrum tick's interval until the preferences set another.
    static constexpr int kSpectrumTickMs = 33;
    // How long the window stands still after a move before its place is stored.
    static constexpr int kPlaceStoreDelayMs = 250;
    // How much of the window must be on a screen, each way, for a stored place to hold.
    static constexpr int kMinVisiblePixels = 16;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    PlayerPanel& panel() { return *panel_; }
    MainMenu& menu() { return *menu_; }
    TimerService& ticks() { return ticks_; }
    // The skin named in the settings ("evolution" when none is).
    QString skinName() const { return skinName_; }

public slots:
    void setStayOnTop(bool onTop);
    // "Show player": hides a shown window, shows a hidden one.
    void togglePlayerVisible();
    // Brings the window forward, showing it first when it is hidden.
    void showPlayer();
    void raisePlayer();
    // The spectrum tick runs while something plays.
    void setAnalyserRunning(bool running);

signals:
    // A tick of the playlist resize, the spectrum or the folder scan.
    void ticked(vornacle::Tick tick);
    void visibilityChanged(bool shown);
    // The window closes, the first time only: the program shuts down.
    void closing();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void readSettings();
    QPoint onScreen(QPoint place) const;
    void storeWindowPlace();

    TimerService ticks_;
    PlayerPanel* panel_;
    MainMenu* menu_;
    QString skinName_;
    // Moves settle before the place is stored: a drag by the window system
    // moves the window many times and ends without a release event here.
    QTimer placeStore_;
    QPoint manualDragOffset_;
    bool manualDrag_ = false;
    bool closing_ = false;
};

}  // namespace vornacle
