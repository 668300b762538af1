// mutagen as the oracle both ways: tags it writes load here with the right
// texts, and tags saved here (grown, shrunk, compressed, unsynchronised, with a
// CRC) read back in mutagen with the same frames and texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tags/id3v2/Tag.h"
#include "tests/tags/Processes.h"
#include "tests/tags/TagFixtures.h"

namespace {

using namespace tagtest;
using vornacle::id3v2::Tag;
namespace result = vornacle::id3v2::result;

// Uses a Python helper script run through /usr/bin/python3 with mutagen as a second ID3
// implementation. Its "write" command tags the file and prints the texts it wrote; its "dump"
// command prints what it reads as lines such as "text ID value", "picture N", "frames N" and
// "version 2.x.0". The fixture reuses one path and one 200000-byte audio block for every step and
// checks after each load or save that the audio behind the tag is unchanged. Tests skip when
// python3 or mutagen is missing.
const std::string kOracle = std::string(ID3V2_TEST_DIR) + "/mutagen_oracle.py";

class MutagenOracle : public testing::Test {
protected:
    void SetUp() override {
        if (!MutagenAvailable()) GTEST_SKIP() << "/usr/bin/python3 with mutagen is not installed";
    }

    // A file of audio data given a tag by mutagen; returns the texts it wrote.
    std::vector<std::string> MutagenWrites(int version, int padding) {
        WriteFile(path_, audio_);
        const ProcessResult written =
            RunProgram({"/usr/bin/python3", kOracle, "write", path_, std::to_string(version),
                        std::to_string(padding)});
        EXPECT_EQ(written.exitCode, 0);
        return Lines(written.output);
    }

    std::vector<std::string> MutagenReads() {
        const ProcessResult dumped = RunProgram({"/usr/bin/python3", kOracle, "dump", path_});
        EXPECT_EQ(dumped.exitCode, 0) << "mutagen could not read the tag";
        return Lines(dumped.output);
    }

    // Counts only a 10-byte header in front of tagSize(), so the audio must start at tagSize() +
    // 10 and run exactly to the end of the file.
    bool AudioIntact(const Tag& tag) {
        const Bytes now = ReadFile(path_);
        const std::size_t tagEnd = tag.tagSize() + 10;
        return now.size() == tagEnd + audio_.size() &&
               std::equal(audio_.begin(), audio_.end(),
                          now.begin() + static_cast<std::ptrdiff_t>(tagEnd));
    }

    TempFolder dir_;
    std::string path_ = dir_.file("oracle.mp3");
    Bytes audio_ = AudioData(200000);
};

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(MutagenOracle, TagsMutagenWritesLoadWithTheRightTexts) {
    // For each version, with and without padding, the script's tag must load with 33 frames and
    // exactly the padding that was asked for.
    for (const auto& [version, padding] : {std::pair{3, 0}, {3, 1000}, {4, 0}, {4, 4000}}) {
        SCOPED_TRACE("version " + std::to_string(version) + " padding " + std::to_string(padding));
        const auto expected = MutagenWrites(version, padding);
        Tag tag;
        ASSERT_EQ(tag.load(path_), result::kOk);
        EXPECT_EQ(tag.majorVersion(), version);
        EXPECT_EQ(tag.paddingSize(), static_cast<std::uint32_t>(padding));
        EXPECT_EQ(tag.frames().size(), 33u);
        EXPECT_TRUE(AudioIntact(tag));
        // The script prints UTF-8, so the loaded texts are converted from Latin-1 before
        // comparison. The single comment line is checked against the comment found for "" and
        // "None".
        for (const std::string& line : expected) {
            if (line.rfind("text ", 0) == 0) {
                const std::string id = line.substr(5, 4);
                std::string text;
                EXPECT_EQ(tag.text(id, text), result::kOk) << id;
                EXPECT_EQ("text " + id + " " + vornacle::id3v2::latin1ToUtf8(text), line);
            } else if (line.rfind("comment ", 0) == 0) {
                vornacle::id3v2::Comment comment;
                ASSERT_EQ(tag.comment("", "None", comment), result::kOk);
                EXPECT_EQ("comment " + comment.language + " " +
                              vornacle::id3v2::latin1ToUtf8(comment.text),
                          line);
            }
        }
    }
}

struct Change {
    const char* name;
    std::function<void(Tag&)> apply;
    std::vector<std::string> expect;  // lines mutagen must print
    std::vector<std::string> gone;    // lines it must no longer print
};

TEST_F(MutagenOracle, TagsSavedHereReadBackInMutagen) {
    // Grown needs more room than 100 bytes of padding. Shrunk removes every TXXX frame and the
    // picture, leaving 7 frames. Compressed flags every frame. Unsynchronised writes the Latin-1
    // bytes FF E0, which mutagen prints in their UTF-8 form. WithCrc adds only the CRC.
    const Change changes[] = {
        {"Grown",
         [](Tag& t) { t.setText("TALB", std::string(6000, 'x')); },
         {"text TALB " + std::string(6000, 'x'), "picture 70000"},
         {}},
        {"Shrunk",
         [](Tag& t) {
             while (const auto i = t.frames().find("TXXX")) t.frames().remove(*i);
             // value() throws when no APIC frame exists, so this case relies on the script having
             // written a picture.
             t.frames().remove(t.frames().find("APIC").value());
             t.setText("TIT2", "Kurz");
         },
         {"text TIT2 Kurz", "frames 7"},
         {"picture 70000"}},
        {"Compressed",
         [](Tag& t) {
             for (std::size_t i = 0; i < t.frames().size(); ++i) {
                 t.frames().at(i).setFlags(vornacle::id3v2::frameflag::kCompression);
             }
             t.setText("TPE1", "Gepackt");
         },
         {"text TPE1 Gepackt", "picture 70000", "frames 33"},
         {}},
        {"Unsynchronised",
         [](Tag& t) {
             t.setFlags(vornacle::id3v2::tagflag::kUnsync);
             t.setText("TIT2", "\xFF\xE0 sync");
         },
         {"text TIT2 \xC3\xBF\xC3\xA0 sync", "picture 70000", "frames 33"},
         {}},
        {"WithCrc",
         [](Tag& t) { t.setExtendedFlags(vornacle::id3v2::extflag::kCrc); },
         {"text TCON Rock", "picture 70000", "frames 33"},
         {}},
    };
    // Every change starts from a fresh script-written tag with 100 bytes of padding, so no change
    // builds on the previous one.
    for (int version : {3, 4}) {
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(change.name) + " version " + std::to_string(version));
            const auto written = MutagenWrites(version, 100);
            Tag tag;
            ASSERT_EQ(tag.load(path_), result::kOk);
            change.apply(tag);
            ASSERT_FALSE(result::isError(tag.save()));
            EXPECT_TRUE(AudioIntact(tag));
            const auto read = MutagenReads();
            EXPECT_TRUE(Contains(read, "version 2." + std::to_string(version) + ".0"));
            for (const std::string& line : change.expect)
                EXPECT_TRUE(Contains(read, line)) << line.substr(0, 40);
            for (const std::string& line : change.gone) EXPECT_FALSE(Contains(read, line)) << line;
            // Every text mutagen wrote and this change left alone reads back the same.
            for (const std::string& line : written) {
                if (line.rfind("text ", 0) != 0) continue;
                // The four characters after "text " are the frame ID; the text compared is the one
                // this Tag now holds, converted to UTF-8.
                std::string id = line.substr(5, 4);
                std::string ours;
                if (tag.text(id, ours) != result::kOk) continue;  // changed above
                EXPECT_TRUE(
                    Contains(read, "text " + id + " " + vornacle::id3v2::latin1ToUtf8(ours)))
                    << line;
            }
        }
    }
}

}  // namespace
