#include "app/MainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <algorithm>

#include "app/MainMenu.h"
#include "app/PlayerPanel.h"
#include "platform/Settings.h"
#include "skin/WindowDrag.h"
#include "skin/controls/BitmapFontLabel.h"

namespace vornacle {

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      ticks_([this](Tick tick) {
          // The position tick is the engine's; only the other windows' ticks run here.
          if (tick == Tick::PlaylistResize || tick == Tick::Spectrum || tick == Tick::FolderScan)
              emit ticked(tick);
      }),
      panel_(new PlayerPanel(this)),
      menu_(new MainMenu(*this)) {
    setObjectName(QStringLiteral("mainWindow"));
    resize(PlayerPanel::kDesignedWidth, PlayerPanel::kDesignedHeight);
    setCursor(Qt::SizeAllCursor);
    // The spectrum tick draws only while the analyser is switched on and the
    // skin shows it; otherwise its identifier runs without waking the program.
    ticks_.setTickTest(Tick::Spectrum, [this] {
        return settings::value(settings::kVuEnabled) && panel_->skinState().spectrumVisual();
    });
    placeStore_.setSingleShot(true);
    placeStore_.setInterval(kPlaceStoreDelayMs);
    connect(&placeStore_, &QTimer::timeout, this, &MainWindow::storeWindowPlace);
    // The caption starts as the title display's designed text.
    setWindowTitle(panel_->titleDisplay()->text());
    readSettings();
}

MainWindow::~MainWindow() = default;

void MainWindow::readSettings() {
    skinName_ = settings::value(settings::kSkinName);
    // A user who asked for "Stay on top" expects it to hold after a restart.
    setWindowFlag(Qt::WindowStaysOnTopHint, settings::value(settings::kOnTop));
    move(onScreen(
        QPoint(settings::value(settings::kMainLeft), settings::value(settings::kMainTop))));
}

// A stored place from another screen layout (or a hand-edited one) could put
// the frameless window where nobody can reach it: at least a corner of it
// must be on a screen, else it opens at the designed place.
QPoint MainWindow::onScreen(QPoint place) const {
    // Far beyond any screen, and far from overflowing in the sums below.
    constexpr int kFar = 1 << 20;
    place = QPoint(std::clamp(place.x(), -kFar, kFar), std::clamp(place.y(), -kFar, kFar));
    const QRect window(place, size());
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect visible = screen->availableGeometry().intersected(window);
        if (visible.width() >= kMinVisiblePixels && visible.height() >= kMinVisiblePixels)
            return place;
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QPoint designed(settings::kMainLeft.defaultValue, settings::kMainTop.defaultValue);
    return primary ? primary->availableGeometry().topLeft() + designed : designed;
}

void MainWindow::setStayOnTop(bool onTop) {
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (wasVisible) show();  // changing the flags hides a window
}

void MainWindow::togglePlayerVisible() { setVisible(!isVisible()); }

void MainWindow::showPlayer() {
    if (!isVisible()) {
        togglePlayerVisible();
        return;
    }
    raisePlayer();
}

void MainWindow::raisePlayer() {
    raise();
    activateWindow();
}

void MainWindow::setAnalyserRunning(bool running) {
    if (running)
        ticks_.start(Tick::Spectrum, kSpectrumTickMs);
    else
        ticks_.stop(Tick::Spectrum);
}

// ---- window -------------------------------------------------------------------

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    panel_->resize(size());  // the skin sizes the window; the panel fills it
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    emit visibilityChanged(true);
}

void MainWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A minimised window is still shown as far as the player is concerned.
    if (!event->spontaneous()) emit visibilityChanged(false);
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    // Only the left button drags: the right one opens the menu.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (!beginWindowDrag(*this)) {
        manualDrag_ = true;
        manualDragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    if (manualDrag_) move(event->globalPosition().toPoint() - manualDragOffset_);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !manualDrag_) return;
    manualDrag_ = false;
    placeStore_.stop();
    storeWindowPlace();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // However the window moved (a drag by the window system, a keyboard move),
    // its new place is stored once it stands still.
    if (isVisible()) placeStore_.start();
}

void MainWindow::storeWindowPlace() {
    settings::setValue(settings::kMainTop, y());
    settings::setValue(settings::kMainLeft, x());
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    menu_->menu()->popup(event->globalPos());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (placeStore_.isActive()) {
        placeStore_.stop();
        storeWindowPlace();
    }
    if (!closing_) {
        closing_ = true;
        emit closing();
    }
    event->accept();
    QCoreApplication::quit();
}

}  // namespace vornacle
