#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "platform/ProgramFolder.h"
#include "platform/ScriptedDialogs.h"
#include "tests/app/PlayerSandbox.h"

namespace vornacle::test {

// Runs the program's parts against a sandbox: the program folder and the
// settings home point into it, and every message box is answered by a
// ScriptedDialogs that records it.
class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() : dialogsScope_(dialogs_) {
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(sandbox_.configHome()));
        setProgramFolder(QString::fromStdString(sandbox_.programFolder()));
    }
    ~ProgramTest() override { setProgramFolder(QString()); }

    QString programFile(const std::string& name) const {
        return QString::fromStdString(sandbox_.file(name));
    }

    PlayerSandbox sandbox_;
    ScriptedDialogs dialogs_;
    ScopedDialogs dialogsScope_;
};

}  // namespace vornacle::test
