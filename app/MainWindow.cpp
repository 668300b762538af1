#include "app/MainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>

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
    // The caption starts as the title display's designed text.
    setWindowTitle(panel_->titleDisplay()->text());
    readSettings();
}

MainWindow::~MainWindow() = default;

void MainWindow::readSettings() {
    skinName_ = settings::value(settings::kSkinName);
    // A user who asked for "Stay on top" expects it to hold after a restart.
    setWindowFlag(Qt::WindowStaysOnTopHint, settings::value(settings::kOnTop));
    move(settings::value(settings::kMainLeft), settings::value(settings::kMainTop));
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
    if (beginWindowDrag(*this)) {
        windowDragging_ = true;
    } else {
        manualDrag_ = true;
        manualDragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    if (manualDrag_) move(event->globalPosition().toPoint() - manualDragOffset_);
}

void MainWindow::mouseReleaseEvent(QMouseEvent*) {
    if (manualDrag_) {
        manualDrag_ = false;
        storeWindowPlace();
    }
    windowDragging_ = false;
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The window system moves the window; the last move of a drag is its end.
    if (windowDragging_) storeWindowPlace();
}

void MainWindow::storeWindowPlace() {
    settings::setValue(settings::kMainTop, y());
    settings::setValue(settings::kMainLeft, x());
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    menu_->menu()->popup(event->globalPos());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        closing_ = true;
        emit closing();
    }
    event->accept();
    QCoreApplication::quit();
}

}  // namespace vornacle
