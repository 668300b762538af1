/*
 * Exercises the settings store, an INI file at Kestrune/Vornacle.ini under the config folder, kept
 * in one [Vornacle] section. The file is read or rewritten on each call. The fixture points
 * XDG_CONFIG_HOME at a fresh temporary folder before each test and unsets it afterwards.
 */
#include <gtest/gtest.h>

#include <QString>
#include <cstdlib>

#include "platform/Settings.h"
#include "tests/platform/QStringPrinter.h"
#include "tests/support/TempFolder.h"

namespace vornacle {
namespace {

using test::TempFolder;

// Points XDG_CONFIG_HOME at a fresh folder for one test.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1); }
    void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }

    std::string StoreText() const { return config_.read("Kestrune/Vornacle.ini"); }
    void SetStoreText(const std::string& text) const {
        // Writing the file directly needs the Kestrune folder to exist, and a first read through
        // the store creates it.
        settings::readString("x", "");  // the first access makes the folder
        config_.write("Kestrune/Vornacle.ini", text);
    }

    TempFolder config_;
};

TEST_F(SettingsTest, FileLivesUnderXdgConfigHomeOrHome) {
    EXPECT_EQ(settings::filePath(),
              QString::fromStdString(config_.path()) + "/Kestrune/Vornacle.ini");
    // HOME is saved here so it can be put back at the end.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_CONFIG_HOME", "relative/path", 1);  // ignored, as XDG says
    ::setenv("HOME", "/home/someone", 1);
    // A relative XDG_CONFIG_HOME is ignored, and HOME/.config is used instead.
    EXPECT_EQ(settings::filePath(), "/home/someone/.config/Kestrune/Vornacle.ini");
    ::setenv("HOME", home.c_str(), 1);
}

TEST_F(SettingsTest, FirstAccessCreatesAnEmptyStoreAndDefaultsApply) {
    EXPECT_EQ(settings::readString("SkinName", "evolution"), "evolution");
    // Even a read creates the file, holding only the section header with a CRLF line end.
    EXPECT_EQ(StoreText(), "[Vornacle]\r\n");
    EXPECT_FALSE(settings::readBool("OnTop", false));
    EXPECT_EQ(settings::readInteger("MainTop", 11), 11);
}

TEST_F(SettingsTest, TypedValuesRoundTripInOneSection) {
    ASSERT_TRUE(settings::writeString("SkinName", "Blue Steel"));
    ASSERT_TRUE(settings::writeBool("OnTop", true));
    ASSERT_TRUE(settings::writeInteger("MainLeft", -20));
    ASSERT_TRUE(settings::writeInteger("Volume", 150));
    // Keys appear in the order written, and true is stored as 1.
    EXPECT_EQ(StoreText(),
              "[Vornacle]\r\nSkinName=Blue Steel\r\nOnTop=1\r\nMainLeft=-20\r\nVolume=150\r\n");
    EXPECT_EQ(settings::readString("SkinName", ""), "Blue Steel");
    EXPECT_TRUE(settings::readBool("OnTop", false));
    EXPECT_EQ(settings::readInteger("MainLeft", 11), -20);
    ASSERT_TRUE(settings::writeBool("OnTop", false));
    EXPECT_FALSE(settings::readBool("OnTop", true));
}

TEST_F(SettingsTest, UnreadableValuesKeepTheDefaultAndOtherLinesStay) {
    const std::string garbage =
        "# hand-edited\r\n[Other]\r\nVolume=5\r\n[Vornacle]\r\nVolume=loud\r\nOnTop=yes\r\n"
        "MainTop=99999999999\r\nMainLeft=$20\r\nSkinName=\r\n\x01\x02junk\r\n";
    SetStoreText(garbage);
    struct Case {
        const char* name;
        int defaultValue;
        int expected;
    } const integers[] = {
        {"Volume", 0, 0}, {"MainTop", 11, 11}, {"MainLeft", 11, 32}, {"Absent", 7, 7}};
    for (const auto& c : integers) {
        EXPECT_EQ(settings::readInteger(c.name, c.defaultValue), c.expected) << c.name;
    }
    // "yes" is not read as true, so the default false comes back.
    EXPECT_FALSE(settings::readBool("OnTop", false));
    EXPECT_EQ(settings::readString("SkinName", "evolution"), "");  // present but empty: a value
    ASSERT_TRUE(settings::writeInteger("Volume", 80));
    // Only the Volume line in [Vornacle] changes. The comment, the other section's Volume, the
    // unreadable lines and the junk bytes stay as they were.
    EXPECT_EQ(StoreText(),
              "# hand-edited\r\n[Other]\r\nVolume=5\r\n[Vornacle]\r\nVolume=80\r\nOnTop=yes\r\n"
              "MainTop=99999999999\r\nMainLeft=$20\r\nSkinName=\r\n\x01\x02junk\r\n");
}

TEST_F(SettingsTest, NothingIsCached) {
    ASSERT_TRUE(settings::writeInteger("Volume", 10));
    // The file is edited directly here, and the next read sees the new value.
    SetStoreText("[Vornacle]\r\nVolume=20\r\n");  // changed behind the store's back
    EXPECT_EQ(settings::readInteger("Volume", 0), 20);
}

}  // namespace
}  // namespace vornacle
