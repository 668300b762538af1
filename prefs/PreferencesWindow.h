#pragma once
// The configuration window. Created hidden at start-up; its pages are filled in
// as the preferences are built.

#include <QWidget>

namespace vornacle {

class PreferencesWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreferencesWindow(QWidget* parent = nullptr);

    // "Systray" as restored at start (default on): the notification-area icon.
    bool showsTrayIcon() const { return showsTrayIcon_; }

private:
    bool showsTrayIcon_ = true;
};

}  // namespace vornacle
