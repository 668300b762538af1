#include "TrayIcon.h"

#include <QCursor>
#include <QMenu>

#include "TForm1.h"
#include "platform/DataFilePath.h"

TrayIcon::TrayIcon(TForm1& mainWindow, QObject* parent) : QObject(parent), mainWindow_(mainWindow) {
    icon_.setIcon(QIcon(vornacle::dataFilePath(QStringLiteral("vornacle.png"))));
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
    if (QSystemTrayIcon::isSystemTrayAvailable()) icon_.show();
}

void TrayIcon::remove() { icon_.hide(); }

void TrayIcon::onDoubleClick() {
    if (mainWindow_.isVisible()) {
        mainWindow_.raise();
        mainWindow_.activateWindow();
    } else {
        mainWindow_.Showplayer1Click();
    }
}

void TrayIcon::onRightClick(const QPoint& globalPos) {
    mainWindow_.raise();
    mainWindow_.activateWindow();
    mainWindow_.PopupMenu1()->popup(globalPos);
}
