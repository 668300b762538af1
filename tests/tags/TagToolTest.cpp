// vornacle-tag from the outside: the lines of "show" and the result of "set".

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "tests/tags/Processes.h"
#include "tests/tags/TagFixtures.h"

namespace {

using namespace tagtest;

// The tool's path comes from the build through the VORNACLE_TAG_TOOL macro.
const std::string kTool = VORNACLE_TAG_TOOL;

TEST(TagTool, ShowPrintsOneItemPerLine) {
    TempFolder dir;
    // Four frames are followed by 25 zero bytes, which come after the last frame and are reported
    // as padding.
    const Bytes tag =
        TagBytes(4, 0,
                 Concat({FrameV4("TIT2", TextBody(3, "T\xEEtle")),
                         FrameV4("TXXX", Concat({{0}, Text("k"), {0}, Text("v")})),
                         FrameV4("COMM", Concat({{0}, Text("eng"), {0}, Text("Nice")})),
                         FrameV4("PRIV", {1, 2, 3}, 0x40, 0x40, {0x09}), Zeros(25)}));
    WriteFile(dir.file("a.mp3"), Concat({tag, AudioData(64)}));
    const ProcessResult shown = RunProgram({kTool, "show", dir.file("a.mp3")});
    EXPECT_EQ(shown.exitCode, 0);
    // The size line is the tag length minus its ten header bytes. Each frame line shows the ID,
    // the size and the status and format bytes in hex, so PRIV's 0x40, 0x40 shows as 4040. TIT2's
    // 7 is one encoding byte plus six UTF-8 bytes. The title is printed in UTF-8, and TXXX and
    // PRIV get no text line.
    EXPECT_EQ(Lines(shown.output), (std::vector<std::string>{
                                       "result 0",
                                       "version 2.4.0",
                                       "size " + std::to_string(tag.size() - 10),
                                       "padding 25",
                                       "frame TIT2 7 0000",
                                       "frame TXXX 4 0000",
                                       "frame COMM 9 0000",
                                       "frame PRIV 3 4040",
                                       "text TIT2 T\xC3\xAEtle",
                                       "comment eng Nice",
                                   }));
}

TEST(TagTool, SetChangesTextsAndTheCommentAndReportsTheResult) {
    TempFolder dir;
    const std::string file = dir.file("b.mp3");
    WriteFile(file,
              Concat({TagBytes(3, 0, Concat({FrameV3("TIT2", TextBody(0, "Old")), Zeros(10)})),
                      AudioData(5000)}));
    // The values are given in UTF-8. TALB is passed with an empty value while the file holds no
    // TALB frame, and the whole run must still report result 0.
    const ProcessResult set = RunProgram({kTool, "set", file,
                                          "TIT2=Gr\xC3\xBC\xC3\x9F"
                                          "e",
                                          "TPE1=Band", "COMM=Hello", "TALB="});
    EXPECT_EQ(set.exitCode, 0);
    EXPECT_EQ(set.output, "result 0\n");
    const auto lines = Lines(RunProgram({kTool, "show", file}).output);
    // The comment set through COMM=Hello reads back under the language ENG.
    for (const char* expected : {"text TIT2 Gr\xC3\xBC\xC3\x9F"
                                 "e",
                                 "text TPE1 Band", "comment ENG Hello"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    }

    // Once the file is read-only, a save is refused with exit code 1 and result 512.
    chmod(file.c_str(), 0444);
    const ProcessResult refused = RunProgram({kTool, "set", file, "TIT2=x"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.output, "result 512\n");
    // TXXX is not accepted as a text frame ID, and that gives exit code 2, apart from the save
    // failure's 1.
    EXPECT_EQ(RunProgram({kTool, "set", file, "TXXX=x"}).exitCode, 2);
}

TEST(TagTool, FailuresAreExplainedOnStandardErrorBesideTheResultLine) {
    // Each case pairs a file state with the expected first stdout line and the exact stderr text.
    // A successful set writes nothing to stderr.
    struct Case {
        const char* command;
        const char* file;  // in the test folder
        std::string firstLine;
        std::string message;
    } cases[] = {
        {"set", "read-only.mp3", "result 512", "vornacle-tag: Can't save: the file is read-only\n"},
        {"show", "untagged.mp3", "result 4096", "vornacle-tag: no ID3v2 tag\n"},
        {"set", "missing.mp3", "result 65024",
         "vornacle-tag: Can't save: the file is missing, cannot be opened, or another save "
         "holds it\n"},
        {"set", "tagged.mp3", "result 0", ""},
    };
    TempFolder dir;
    WriteFile(dir.file("read-only.mp3"),
              Concat({TagBytes(3, 0, FrameV3("TIT2", TextBody(0, "a"))), AudioData(100)}));
    chmod(dir.file("read-only.mp3").c_str(), 0444);
    WriteFile(dir.file("untagged.mp3"), AudioData(100));
    WriteFile(dir.file("tagged.mp3"),
              Concat({TagBytes(3, 0, FrameV3("TIT2", TextBody(0, "a"))), AudioData(100)}));
    for (const Case& c : cases) {
        std::vector<std::string> command{kTool, c.command, dir.file(c.file)};
        // Only set takes an ID=value argument; show gets the path alone.
        if (command[1] == "set") command.push_back("TIT2=x");
        const ProcessResult run = RunProgram(command);
        // at(0) throws if the tool printed nothing, which fails this case instead of reading past
        // the end.
        EXPECT_EQ(Lines(run.output).at(0), c.firstLine) << c.file;
        EXPECT_EQ(run.errors, c.message) << c.file;
    }
}

}  // namespace
