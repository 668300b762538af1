/*
 * Builds and shows the shared error box. The code comes from a source function kept in a
 * function-local static, which setAudioErrorCodeSource replaces.
 */
#include "platform/ErrorBox.h"

#include "platform/Dialogs.h"

namespace vornacle {
namespace {

std::function<int()>& ErrorCodeSource() {
    static std::function<int()> source;
    return source;
}

}  // namespace

void setAudioErrorCodeSource(std::function<int()> source) { ErrorCodeSource() = std::move(source); }

QString errorBoxText(const QString& message) {
    const auto& source = ErrorCodeSource();
    const int code = source ? source() : -1;
    // Example: message "Cannot play" with code 2 gives "Cannot play\r\n(BASS error code: 2)".
    return message + QStringLiteral("\r\n(BASS error code: ") + QString::number(code) + u')';
}

void showErrorBox(const QString& message, QWidget* owner) {
    Dialogs::current().showMessage(owner, QStringLiteral("Error"), errorBoxText(message),
                                   MessageIcon::kError);
}

}  // namespace vornacle
