/*
 * Builds the configuration window and calls addTrayIcon when the saved "Systray" setting, on by
 * default, is set and a callback was given.
 */
#include "TForm5.h"

#include "platform/Settings.h"

TForm5::TForm5(const std::function<void()>& addTrayIcon, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Configuration"));
    if (vornacle::settings::readBool(QStringLiteral("Systray"), true) && addTrayIcon) addTrayIcon();
}
