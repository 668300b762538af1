#pragma once
// The notification-area icon: brings the main window back and opens the same
// popup menu as a right-click on the main window. Where the desktop has no
// notification area the player runs on without it.

#include <QObject>
#include <QSystemTrayIcon>

class TForm1;

class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(TForm1& mainWindow, QObject* parent = nullptr);

    void add();
    void remove();
    bool isShown() const { return icon_.isVisible(); }

    // The reactions to the icon's mouse messages.
    void onDoubleClick();
    void onRightClick(const QPoint& globalPos);

private:
    TForm1& mainWindow_;
    QSystemTrayIcon icon_;
};
