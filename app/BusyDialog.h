#pragma once
// The "Information" dialog that tells the user what the program is busy with
// while it shuts down. Its one text is repainted at once when it changes,
// because the event loop does not run during the shutdown steps.

#include <QWidget>

class QLabel;

namespace vornacle {

class BusyDialog : public QWidget {
    Q_OBJECT
public:
    explicit BusyDialog(QWidget* parent = nullptr);

    QString text() const;
    // Sets the text and paints it before returning (once the dialog is on
    // the screen, when it was shown just before).
    void setText(const QString& text);

private:
    void waitUntilOnScreen();

    QLabel* message_;
};

}  // namespace vornacle
