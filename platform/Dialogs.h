#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QWidget;

namespace vornacle {

enum class MessageIcon { kNone, kInformation, kWarning, kError, kQuestion };

// One open or save file dialog, as chooseFile takes it.
struct FileDialogRequest {
    enum class Kind { kOpen, kSave };
    Kind kind = Kind::kOpen;
    QWidget* owner = nullptr;
    QString title;             // used when not empty
    QString initialFolder;     // used when not empty and existing
    QString filter;            // "Description|*.a;*.b|Other|*.c" pairs, see FileDialogFilter.h
    QString defaultExtension;  // appended to a name typed without extension ("m3u")
    QString fileName;          // the name the dialog starts with
};

// Every message box, confirmation, file dialog and colour dialog of the
// program goes through the current Dialogs, so that tests can answer them
// without a modal window ever blocking. The program uses QtDialogs; tests
// install a ScriptedDialogs. All calls are made on the user-interface thread.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A modal message box with one OK button, brought to the foreground.
    virtual void showMessage(QWidget* owner, const QString& caption, const QString& text,
                             MessageIcon icon) = 0;

    // A Yes/No question; true when the user answered Yes.
    virtual bool confirm(QWidget* owner, const QString& caption, const QString& text) = 0;

    // The file dialog; the chosen path when the user confirmed, nothing on cancel.
    virtual std::optional<QString> chooseFile(const FileDialogRequest& request) = 0;

    // The colour dialog; the chosen colour, nothing on cancel.
    virtual std::optional<QColor> chooseColor(QWidget* owner, const QColor& initial) = 0;

    // The process-wide instance every window uses: the one last installed with
    // SetCurrent, else the real Qt dialogs.
    static Dialogs& current();

    // Installs dialogs (not owned; nullptr returns to the Qt dialogs).
    static void setCurrent(Dialogs* dialogs);
};

// chooseFile: runs request through the current dialogs. On confirmation
// fileName becomes the chosen path and the result is true; on cancel
// fileName is left as it was.
bool chooseFile(FileDialogRequest request, QString& fileName);

// Installs dialogs as the current ones for the lifetime of this object and
// restores the previous ones afterwards.
class ScopedDialogs {
public:
    explicit ScopedDialogs(Dialogs& dialogs);
    ~ScopedDialogs();
    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;

private:
    Dialogs* previous_;
};

}  // namespace vornacle
