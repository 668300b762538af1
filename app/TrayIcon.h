#pragma once
// The notification-area icon: a double click asks for the player, a right
// click brings the player forward and opens the popup menu it was given.
// Where the desktop has no notification area the player runs on without it.

#include <QObject>
#include <QSystemTrayIcon>

class QMenu;

namespace vornacle {

class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(QMenu& menu, QObject* parent = nullptr);

    void add();
    void remove();
    bool isShown() const { return icon_.isVisible(); }

    // The reactions to the icon's mouse messages.
    void onDoubleClick();
    void onRightClick(const QPoint& globalPos);

signals:
    void showPlayerRequested();
    void raisePlayerRequested();

private:
    QMenu& menu_;
    QSystemTrayIcon icon_;
};

}  // namespace vornacle
