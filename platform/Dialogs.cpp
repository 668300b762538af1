#include "platform/Dialogs.h"

#include <atomic>

#include "platform/QtDialogs.h"

namespace vornacle {
namespace {

std::atomic<Dialogs*> current_dialogs{nullptr};

Dialogs& QtDefault() {
    static QtDialogs dialogs;
    return dialogs;
}

}  // namespace

Dialogs& Dialogs::Current() {
    Dialogs* dialogs = current_dialogs.load();
    return dialogs ? *dialogs : QtDefault();
}

void Dialogs::SetCurrent(Dialogs* dialogs) { current_dialogs.store(dialogs); }

bool ShowFileDialog(FileDialogRequest request, QString& file_name) {
    request.file_name = file_name;
    const auto chosen = Dialogs::Current().ChooseFile(request);
    if (!chosen) return false;
    file_name = *chosen;
    return true;
}

ScopedDialogs::ScopedDialogs(Dialogs& dialogs) : previous_(current_dialogs.exchange(&dialogs)) {}

ScopedDialogs::~ScopedDialogs() { current_dialogs.store(previous_); }

}  // namespace vornacle
