#pragma once

#include <QColor>
#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "platform/Dialogs.h"

namespace vornacle {

// Dialogs for tests: every call is recorded and answered at once from queues
// filled beforehand, so no test ever blocks on a modal window. With an empty
// queue a confirmation is answered No and file and colour dialogs are
// cancelled.
class ScriptedDialogs final : public Dialogs {
public:
    struct Call {
        enum class Kind { kMessage, kConfirm, kFile, kColor };
        Kind kind = Kind::kMessage;
        QWidget* owner = nullptr;
        QString caption;  // message and confirmation caption, file dialog title
        QString text;     // message and confirmation text
        MessageIcon icon = MessageIcon::kNone;
        FileDialogRequest file;  // for kFile
        QColor color;            // for kColor: the initial colour
    };

    void queueConfirm(bool yes) { confirms_.push_back(yes); }
    // A chosen path, or nothing for a cancelled dialog.
    void queueFile(std::optional<QString> path) { files_.push_back(std::move(path)); }
    void queueColor(std::optional<QColor> color) { colors_.push_back(color); }

    const std::vector<Call>& calls() const { return calls_; }
    // The message calls only, in order.
    std::vector<Call> messages() const;
    void clearCalls() { calls_.clear(); }

    void showMessage(QWidget* owner, const QString& caption, const QString& text,
                     MessageIcon icon) override;
    bool confirm(QWidget* owner, const QString& caption, const QString& text) override;
    std::optional<QString> chooseFile(const FileDialogRequest& request) override;
    std::optional<QColor> chooseColor(QWidget* owner, const QColor& initial) override;

private:
    std::vector<Call> calls_;
    std::deque<bool> confirms_;
    std::deque<std::optional<QString>> files_;
    std::deque<std::optional<QColor>> colors_;
};

}  // namespace vornacle
