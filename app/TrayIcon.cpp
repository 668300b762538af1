/*
 * Wraps a tray icon whose activations become signals: a double click asks for the player, and a
 * context click first asks to raise it, then opens the borrowed menu at the cursor.
 */
#include "app/TrayIcon.h"

#include <QCursor>
#include <QMenu>

#include "platform/DataFilePath.h"

namespace vornacle {

TrayIcon::TrayIcon(QMenu& menu, QObject* parent) : QObject(parent), menu_(menu) {
    icon_.setIcon(QIcon(dataFilePath(QStringLiteral("vornacle.png"))));
    icon_.setToolTip(QStringLiteral("Vornacle Player"));
    connect(&icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick)
                    onDoubleClick();
                else if (reason == QSystemTrayIcon::Context)
                    onRightClick(QCursor::pos());
            });
}

void TrayIcon::add() {
    // Without a system tray the icon stays hidden, so isShown reports false.
    if (QSystemTrayIcon::isSystemTrayAvailable()) icon_.show();
}

void TrayIcon::remove() { icon_.hide(); }

void TrayIcon::onDoubleClick() { emit showPlayerRequested(); }

void TrayIcon::onRightClick(const QPoint& globalPos) {
    emit raisePlayerRequested();
    menu_.popup(globalPos);
}

}  // namespace vornacle
