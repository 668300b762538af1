#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "PlayerSandbox.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedDialogs.h"

namespace vornacle::test {

// Runs the program's parts against a sandbox: the program folder and the
// settings home point into it, and every message box is answered by a
// ScriptedDialogs that records it.
class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() : dialogs_scope_(dialogs_) {
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(sandbox_.ConfigHome()));
        SetProgramFolder(QString::fromStdString(sandbox_.ProgramFolder()));
    }
    ~ProgramTest() override { SetProgramFolder(QString()); }

    QString ProgramFile(const std::string& name) const {
        return QString::fromStdString(sandbox_.File(name));
    }

    PlayerSandbox sandbox_;
    ScriptedDialogs dialogs_;
    ScopedDialogs dialogs_scope_;
};

}  // namespace vornacle::test
