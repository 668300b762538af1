/*
 * Creates the top-level configuration window and reads the tray-icon setting into showsTrayIcon_
 * once, when it is constructed.
 */
#include "prefs/PreferencesWindow.h"

#include "platform/Settings.h"

namespace vornacle {

PreferencesWindow::PreferencesWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), showsTrayIcon_(settings::value(settings::kSystray)) {
    setObjectName(QStringLiteral("preferencesWindow"));
    setWindowTitle(QStringLiteral("Configuration"));
}

}  // namespace vornacle
