/*
 * Checks how the program folder is found and overridden, and how dataFilePath resolves a relative
 * name under it. The exact spelling is tried first, then each path component is matched without
 * regard to case, and a name that matches nothing comes back as written. A scoped override points
 * the program folder at a temporary tree of known files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

#include "platform/DataFilePath.h"
#include "platform/ProgramFolder.h"
#include "tests/platform/QStringPrinter.h"
#include "tests/support/TempFolder.h"

namespace vornacle {
namespace {

using test::TempFolder;

// Sets the program folder for one scope. The destructor passes an empty string, which the next
// test shows restores the default, so later tests see the executable's folder again.
class ProgramFolderOverride {
public:
    explicit ProgramFolderOverride(const std::string& folder) {
        setProgramFolder(QString::fromStdString(folder));
    }
    ~ProgramFolderOverride() { setProgramFolder({}); }
};

TEST(ProgramFolder, IsTheExecutablesFolderWithTrailingSlash) {
    const QString folder = programFolder();
    EXPECT_TRUE(folder.endsWith('/'));
    // The test executable is named platform_test, so the folder must be the one holding it.
    EXPECT_TRUE(QFile::exists(folder + "platform_test")) << folder.toStdString();
}

TEST(ProgramFolder, SetterOverridesAndEmptyRestores) {
    const QString original = programFolder();
    setProgramFolder("/some/where");
    // A slash is appended to the path that was set.
    EXPECT_EQ(programFolder(), "/some/where/");
    setProgramFolder({});
    EXPECT_EQ(programFolder(), original);
}

TEST(DataFilePath, ExactNameFirstThenEachComponentIgnoringCase) {
    TempFolder folder;
    QDir root(QString::fromStdString(folder.path()));
    root.mkpath("Skins/Evolution");
    root.mkpath("skins");  // a second spelling of the folder: the exact one wins
    folder.write("Skins/Evolution/Main.BMP", "x");
    folder.write("skins/dialog.bmp", "x");
    folder.write("Skins.ini", "x");
    ProgramFolderOverride program(folder.path());
    const QString base = QString::fromStdString(folder.path()) + "/";

    struct Case {
        const char* relative;
        QString expected;
    } const cases[] = {
        {"Skins.ini", base + "Skins.ini"},
        {"SKINS.INI", base + "Skins.ini"},
        {"Skins\\evolution\\main.bmp", base + "Skins/Evolution/Main.BMP"},
        {"skins/dialog.bmp", base + "skins/dialog.bmp"},
        {"SKINS/Evolution/MAIN.bmp", base + "Skins/Evolution/Main.BMP"},  // first in name order
        {"playlist.m3u", base + "playlist.m3u"},                          // missing: as written
        {"Missing\\Sub\\x.bmp", base + "Missing/Sub/x.bmp"},
        {"skins/Evolution/x.bmp", base + "skins/Evolution/x.bmp"},  // exact "skins" has none
    };
    // Backslashes count as separators. Where both "Skins" and "skins" exist, a case-insensitive
    // match takes the first in name order. An exact "skins" is used even though it lacks
    // Evolution. Once a component matches nothing, the rest is kept as written, e.g.
    // "Missing\Sub\x.bmp" gives base + "Missing/Sub/x.bmp".
    for (const auto& c : cases) {
        EXPECT_EQ(dataFilePath(c.relative), c.expected) << c.relative;
    }
}

}  // namespace
}  // namespace vornacle
