/*
 * Holds the process-wide Dialogs pointer. current() falls back to a QtDialogs created on first use
 * when none is installed, and ScopedDialogs swaps one in and restores the previous one when it is
 * destroyed.
 */
#include "platform/Dialogs.h"

#include <atomic>

#include "platform/QtDialogs.h"

namespace vornacle {
namespace {

std::atomic<Dialogs*> current_dialogs{nullptr};

Dialogs& qtDefault() {
    static QtDialogs dialogs;
    return dialogs;
}

}  // namespace

Dialogs& Dialogs::current() {
    Dialogs* dialogs = current_dialogs.load();
    return dialogs ? *dialogs : qtDefault();
}

void Dialogs::setCurrent(Dialogs* dialogs) { current_dialogs.store(dialogs); }

bool chooseFile(FileDialogRequest request, QString& fileName) {
    request.fileName = fileName;
    const auto chosen = Dialogs::current().chooseFile(request);
    if (!chosen) return false;
    fileName = *chosen;
    return true;
}

// exchange installs the new dialogs and reads the previous ones in a single step.
ScopedDialogs::ScopedDialogs(Dialogs& dialogs) : previous_(current_dialogs.exchange(&dialogs)) {}

ScopedDialogs::~ScopedDialogs() { current_dialogs.store(previous_); }

}  // namespace vornacle
