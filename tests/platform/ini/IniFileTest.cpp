/*
 * Tests IniFile against real files in temporary folders. It covers reading by profile-string
 * rules, listing sections and keys, and writes that change a single line. Each read parses the
 * file again, so writes are checked both by the bytes on disk and by reading back. On invalid
 * names, files over kMaxFileBytes, and read-only folders or files, a write returns false and
 * leaves the file as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/ini/IniFile.h"
#include "tests/platform/OrdinaryUser.h"
#include "tests/support/TempFolder.h"

namespace vornacle {
namespace {

using test::TempFolder;

struct ReadCase {
    const char* what;
    std::string file;
    std::string section;
    std::string key;
    std::string expected;  // "<default>" when the default comes back
};

TEST(IniFileRead, FindsValuesTheWayProfileStringsDo) {
    // Section and key names compare without case, and blanks around names and values are trimmed.
    // One pair of matching quotes is removed. Within a section the first key wins, but a later
    // header of the same section is searched too. A header missing its bracket still opens a
    // section. Lines before any header and lines starting with a semicolon give no keys.
    const ReadCase cases[] = {
        {"plain", "[A]\r\nk=v\r\n", "A", "k", "v"},
        {"names ignore case", "[Skin]\r\nMainTop=5\r\n", "sKIN", "maintop", "5"},
        {"blanks around name and value", "[ A ]\r\n  k  =  v w  \r\n", "A", "k", "v w"},
        {"double quotes removed", "[A]\r\nk=\"  v  \"\r\n", "A", "k", "  v  "},
        {"single quotes removed", "[A]\r\nk='v'\r\n", "A", "k", "v"},
        {"lone quote kept", "[A]\r\nk=\"v\r\n", "A", "k", "\"v"},
        {"later equals signs are value", "[A]\r\nurl=http://x/?a=b\r\n", "A", "url",
         "http://x/?a=b"},
        {"empty value is a value", "[A]\r\nk=\r\n", "A", "k", ""},
        {"LF line ends", "[A]\nj=1\nk=2\n", "A", "k", "2"},
        {"CR-only line ends", "[A]\rj=1\rk=2\r", "A", "k", "2"},
        {"no final line end", "[A]\r\nk=last", "A", "k", "last"},
        {"UTF-8 byte order mark", "\xEF\xBB\xBF[A]\r\nk=v\r\n", "A", "k", "v"},
        {"UTF-8 text passes through", "[Grüße]\r\nk=Ölfaß\r\n", "Grüße", "k", "Ölfaß"},
        {"first of two keys wins", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "1"},
        {"key in a repeated section", "[A]\r\nx=1\r\n[B]\r\nk=b\r\n[a]\r\nk=2\r\n", "A", "k", "2"},
        {"section header without ]", "[A\r\nk=v\r\n", "A", "k", "v"},
        {"key of another section", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n", "A", "k", "<default>"},
        {"key before any section", "k=v\r\n[A]\r\n", "A", "k", "<default>"},
        {"comment is not a key", "[A]\r\n;k=v\r\n", "A", "k", "<default>"},
        {"missing section", "[A]\r\nk=v\r\n", "B", "k", "<default>"},
        {"empty file", "", "A", "k", "<default>"},
        {"binary junk around", std::string("\0\xff\x01\r\n[A]\0\r\nk=v\r\n\xfe\xfe==\n[", 22), "A",
         "k", "v"},
    };
    // Each case gets its own folder, so no file carries over.
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("t.ini", c.file);
        const IniFile ini(folder.file("t.ini"));
        EXPECT_EQ(ini.readString(c.section, c.key, "<default>"), c.expected) << c.what;
    }
}

TEST(IniFileRead, MissingFileGivesDefaultsAndNoSections) {
    TempFolder folder;
    const IniFile ini(folder.file("absent.ini"));
    EXPECT_EQ(ini.readString("A", "k", "d"), "d");
    EXPECT_EQ(ini.readInteger("A", "k", 42), 42);
    EXPECT_TRUE(ini.readSections().empty());
}

TEST(IniFileRead, IntegersInAllFormsAndJunkKeepsTheDefault) {
    TempFolder folder;
    // The 0x and $ prefixes read as hexadecimal. Trailing junk or an empty value keeps the
    // default.
    folder.write("t.ini", "[A]\r\ndec=-12\r\nhex=0x1F\r\npascal=$FF\r\njunk=12ab\r\nempty=\r\n");
    const IniFile ini(folder.file("t.ini"));
    EXPECT_EQ(ini.readInteger("A", "dec", 0), -12);
    EXPECT_EQ(ini.readInteger("A", "hex", 0), 31);
    EXPECT_EQ(ini.readInteger("A", "pascal", 0), 255);
    EXPECT_EQ(ini.readInteger("A", "junk", 7), 7);
    EXPECT_EQ(ini.readInteger("A", "empty", 7), 7);
    EXPECT_EQ(ini.readInteger("A", "absent", 7), 7);
}

TEST(IniFileRead, SectionsAndKeysInFileOrderEachOnce) {
    TempFolder folder;
    // Sections merge without case, and the first spelling is kept. "[ ]" names the empty section.
    // Keys merge the same way, so b joins B, and keys from a repeated section are listed under the
    // first. A CR-only line end still splits the lines. x=0 comes before any header and belongs to
    // no section.
    folder.write("t.ini", "x=0\n[evolution]\nA=1\n[Zed]\r\nB=2\nb=3\nC=4\r[EVOLUTION]\nD=5\n[ ]\n");
    const IniFile ini(folder.file("t.ini"));
    EXPECT_EQ(ini.readSections(), (std::vector<std::string>{"evolution", "Zed", ""}));
    EXPECT_EQ(ini.readKeys("zed"), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(ini.readKeys("evolution"), (std::vector<std::string>{"A", "D"}));
}

struct WriteCase {
    const char* what;
    std::string before;  // "<none>": the file does not exist
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

TEST(IniFileWrite, ChangesOneLineAndKeepsEveryOther) {
    // A replaced line is written as key=value plus CRLF in the existing key's spelling, whatever
    // the file's line ends. Its old spacing and trailing comment are dropped. A new key goes after
    // the section's last non-blank line, and a new section follows a blank line. A missing final
    // line end gets CRLF. Line breaks become blanks, and values with blank or quote ends are
    // wrapped in double quotes.
    const WriteCase cases[] = {
        {"creates a missing file", "<none>", "Vornacle", "Volume", "50",
         "[Vornacle]\r\nVolume=50\r\n"},
        {"rewrites in place, others untouched", "; note\n[A]\nx = 1\nk = old ; c\n\n[B]\nk=keep\n",
         "a", "K", "new", "; note\n[A]\nx = 1\nk=new\r\n\n[B]\nk=keep\n"},
        {"new key after the section's last line, before blanks", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n",
         "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n\r\n[B]\r\ny=2\r\n"},
        {"new key in an empty section", "[A]\r\n[B]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n[B]\r\n"},
        {"new section at the end, after a blank line", "[A]\r\nx=1\r\n", "B", "k", "v",
         "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
        {"file without final line end", "[A]\r\nx=1", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n"},
        {"new section after a file without final line end", "[A]\nx=1", "B", "k", "v",
         "[A]\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
        {"CR-only file keeps its line ends", "[A]\rx=1\rk=2\r[B]\r", "A", "k", "3",
         "[A]\rx=1\rk=3\r\n[B]\r"},
        {"key found in a repeated section", "[A]\r\nx=1\r\n[A]\r\nk=2\r\n", "A", "k", "3",
         "[A]\r\nx=1\r\n[A]\r\nk=3\r\n"},
        {"line breaks in a value become blanks", "[A]\r\n", "A", "k", "one\r\ntwo",
         "[A]\r\nk=one  two\r\n"},
        {"blank ends are kept by quoting", "", "A", "k", " padded ", "[A]\r\nk=\" padded \"\r\n"},
        {"quoted-looking value is quoted again", "", "A", "k", "\"q\"", "[A]\r\nk=\"\"q\"\"\r\n"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        if (c.before != "<none>") folder.write("t.ini", c.before);
        IniFile ini(folder.file("t.ini"));
        EXPECT_TRUE(ini.writeString(c.section, c.key, c.value)) << c.what;
        EXPECT_EQ(folder.read("t.ini"), c.after) << c.what;
        // A value with line breaks reads back with two blanks in place of CRLF.
        EXPECT_EQ(ini.readString(c.section, c.key, "<default>"),
                  c.value.find('\n') == std::string::npos ? c.value : "one  two")
            << c.what << ": reads back";
    }
}

TEST(IniFileWrite, RefusesInvalidNamesAndLeavesTheFileAlone) {
    TempFolder folder;
    const std::string before = "[A]\r\nk=v\r\n";
    folder.write("t.ini", before);
    IniFile ini(folder.file("t.ini"));
    // Empty names are refused. So are names holding a closing bracket in a section, an equals sign
    // or an opening bracket in a key, or a line break in either.
    const std::pair<std::string, std::string> bad_names[] = {
        {"", "k"}, {"A", ""}, {"A]", "k"}, {"A", "k=x"}, {"A\nB", "k"}, {"A", "[k"}, {"A", "k\r"},
    };
    for (const auto& [section, key] : bad_names) {
        EXPECT_FALSE(ini.writeString(section, key, "x")) << section << "/" << key;
    }
    EXPECT_EQ(folder.read("t.ini"), before);
}

TEST(IniFileWrite, IntegersAreWrittenInDecimal) {
    TempFolder folder;
    IniFile ini(folder.file("t.ini"));
    // The key is written as Q and read as q, which still matches.
    ASSERT_TRUE(ini.writeInteger("eq", "Q", -15));
    EXPECT_EQ(folder.read("t.ini"), "[eq]\r\nQ=-15\r\n");
    EXPECT_EQ(ini.readInteger("eq", "q", 0), -15);
}

// Writing through a link changes the target. The link stays a link, and the target keeps mode
// 0640.
TEST(IniFileWrite, KeepsPermissionsAndFollowsSymbolicLinks) {
    TempFolder folder;
    folder.write("real.ini", "[A]\r\n");
    ::chmod(folder.file("real.ini").c_str(), 0640);
    ASSERT_EQ(::symlink(folder.file("real.ini").c_str(), folder.file("link.ini").c_str()), 0);
    IniFile ini(folder.file("link.ini"));
    ASSERT_TRUE(ini.writeString("A", "k", "v"));
    struct stat info {};
    ASSERT_EQ(::lstat(folder.file("link.ini").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(::stat(folder.file("real.ini").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(folder.read("real.ini"), "[A]\r\nk=v\r\n");
}

TEST(IniFileWrite, FileTooLargeIsNeitherReadNorReplaced) {
    TempFolder folder;
    {
        std::string big = "[A]\r\nk=v\r\n";
        // The file is one byte over the limit, so reads give the default, the write is refused and
        // the size stays the same.
        big.resize(IniFile::kMaxFileBytes + 1, 'x');
        folder.write("big.ini", big);
    }
    IniFile ini(folder.file("big.ini"));
    EXPECT_EQ(ini.readString("A", "k", "d"), "d");
    EXPECT_FALSE(ini.writeString("A", "k", "w"));
    struct stat info {};
    ASSERT_EQ(::stat(folder.file("big.ini").c_str(), &info), 0);
    EXPECT_EQ(static_cast<std::uintmax_t>(info.st_size), IniFile::kMaxFileBytes + 1);
}

TEST(IniFileWrite, HugeSingleLineStillReadsAndWrites) {
    TempFolder folder;
    // A single 4 MiB line is read whole and survives adding another key.
    const std::string long_value(4 * 1024 * 1024, 'v');
    folder.write("t.ini", "[A]\r\nlong=" + long_value + "\r\n");
    IniFile ini(folder.file("t.ini"));
    EXPECT_EQ(ini.readString("A", "long", "").size(), long_value.size());
    ASSERT_TRUE(ini.writeString("A", "k", "v"));
    EXPECT_EQ(ini.readString("A", "k", ""), "v");
    EXPECT_EQ(ini.readString("A", "long", "").size(), long_value.size());
}

TEST(IniFileWrite, ReadOnlyFolderOrFileFailsWithoutLosingTheFile) {
    struct Case {
        const char* what;
        mode_t folder_mode;
        mode_t file_mode;
    } const cases[] = {
        {"read-only folder", 0555, 0666},
        {"read-only file in a writable folder", 0777, 0444},
    };
    // A 0555 folder stops the file in it from being replaced, and a 0444 file stops it from being
    // written. Root ignores both, hence AsOrdinaryUser. The final read runs after the scope ends
    // and the original user is back.
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string before = "[A]\r\nk=v\r\n";
        folder.write("t.ini", before);
        ::chmod(folder.file("t.ini").c_str(), c.file_mode);
        ::chmod(folder.path().c_str(), c.folder_mode);
        IniFile ini(folder.file("t.ini"));
        {
            test::AsOrdinaryUser user;
            // ok() is false if seteuid failed, and the permission checks would then mean nothing.
            ASSERT_TRUE(user.ok());
            EXPECT_FALSE(ini.writeString("A", "k", "new")) << c.what;
            EXPECT_EQ(ini.readString("A", "k", ""), "v") << c.what;
        }
        EXPECT_EQ(folder.read("t.ini"), before) << c.what;
    }
}

}  // namespace
}  // namespace vornacle
