/*
 * Records every call in calls_ and answers it at once from a queue for its kind. Confirmations pop
 * confirms_; file and colour dialogs go through takeAnswer.
 */
#include "platform/ScriptedDialogs.h"

namespace vornacle {
namespace {

// The next queued answer; an empty queue gives a cancelled dialog.
template <typename T>
std::optional<T> takeAnswer(std::deque<std::optional<T>>& queue) {
    std::optional<T> answer;
    if (!queue.empty()) {
        // swap moves the queued answer out, so a queued nullopt gives a cancelled dialog exactly
        // as an empty queue does.
        answer.swap(queue.front());
        queue.pop_front();
    }
    return answer;
}

}  // namespace

std::vector<ScriptedDialogs::Call> ScriptedDialogs::messages() const {
    std::vector<Call> messages;
    for (const Call& call : calls_) {
        // Copies the message calls in the order they were recorded.
        if (call.kind == Call::Kind::kMessage) messages.push_back(call);
    }
    return messages;
}

void ScriptedDialogs::showMessage(QWidget* owner, const QString& caption, const QString& text,
                                  MessageIcon icon) {
    calls_.push_back({Call::Kind::kMessage, owner, caption, text, icon, {}, {}});
}

bool ScriptedDialogs::confirm(QWidget* owner, const QString& caption, const QString& text) {
    calls_.push_back({Call::Kind::kConfirm, owner, caption, text, MessageIcon::kQuestion, {}, {}});
    // No queued answer means No.
    if (confirms_.empty()) return false;
    const bool yes = confirms_.front();
    confirms_.pop_front();
    return yes;
}

std::optional<QString> ScriptedDialogs::chooseFile(const FileDialogRequest& request) {
    calls_.push_back(
        {Call::Kind::kFile, request.owner, request.title, {}, MessageIcon::kNone, request, {}});
    return takeAnswer(files_);
}

std::optional<QColor> ScriptedDialogs::chooseColor(QWidget* owner, const QColor& initial) {
    // The initial colour is stored in the call.
    calls_.push_back({Call::Kind::kColor, owner, {}, {}, MessageIcon::kNone, {}, initial});
    return takeAnswer(colors_);
}

}  // namespace vornacle
