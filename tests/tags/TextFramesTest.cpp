// text / setText / comment / setComment on a tag in memory.

#include <gtest/gtest.h>

#include "tags/id3v2/Tag.h"
#include "tests/tags/TagFixtures.h"

namespace {

using namespace tagtest;
using vornacle::id3v2::Comment;
using vornacle::id3v2::Tag;
using vornacle::id3v2::TransformResult;
namespace ff = vornacle::id3v2::frameflag;
namespace result = vornacle::id3v2::result;

// Sets the frame's state and its flags to the same value, so a frame marked encrypted here is both
// stored and requested that way. add yields the new frame's index, which is looked up with at.
void AppendFrame(Tag& tag, std::string_view id, const Bytes& body,
                 vornacle::id3v2::FrameFlags state = 0) {
    auto& frame = tag.frames().at(*tag.frames().add(id));
    frame.setData(body);
    frame.setState(state);
    frame.setFlags(state);
}

TEST(TextFrames, TextResultCodes) {
    Tag tag;
    AppendFrame(tag, "TIT2", TextBody(0, "Title"));
    // An empty body and, for TYER, a body holding only the encoding byte both count as empty data.
    AppendFrame(tag, "TPE1", {});
    AppendFrame(tag, "TALB", {0, 'a', 'b'}, ff::kEncryption);
    AppendFrame(tag, "TCON",
                Concat({{1}, {0xFF, 0xFE, 'R', 0, 0x60, 0x22, 'x', 0}}));  // U+2260 after R
    AppendFrame(tag, "TYER", {0});
    // The ID lookup ignores case, as "tit2" finds TIT2. TXXX, three-character IDs, non-T IDs and
    // IDs containing a space are refused as text IDs. Each call starts from "stale" to show that
    // every result overwrites text: it is empty on failure, or holds the part before the
    // unrepresentable character for TCON.
    struct Case {
        const char* id;
        vornacle::id3v2::Result result;
        const char* text;
    } cases[] = {
        {"TIT2", result::kOk, "Title"},           {"tit2", result::kOk, "Title"},
        {"TRCK", result::kFrameNotFound, ""},     {"TPE1", result::kEmptyData, ""},
        {"TYER", result::kEmptyData, ""},         {"TALB", result::kEncrypted, ""},
        {"TCON", result::kNotRepresentable, "R"}, {"TXXX", result::kNotTextFrameId, ""},
        {"TIT", result::kNotTextFrameId, ""},     {"APIC", result::kNotTextFrameId, ""},
        {"T 12", result::kNotTextFrameId, ""},
    };
    for (const Case& c : cases) {
        std::string text = "stale";
        EXPECT_EQ(tag.text(c.id, text), c.result) << c.id;
        EXPECT_EQ(text, c.text) << c.id;
    }
}

TEST(TextFrames, TextUndoesUnsynchronisationAndCompressionWithoutChangingTheFrame) {
    Tag tag;
    auto& frame = tag.frames().at(*tag.frames().add("TIT2"));
    frame.setData(TextBody(0, "\xFF\xE9t\xE9"));
    // Both transforms are applied to frame 0, so its stored bytes no longer hold the plain text
    // when text() reads it.
    ASSERT_EQ(tag.frames().compress(0, 2), TransformResult::kDone);
    ASSERT_EQ(tag.frames().unsynchronise(0), TransformResult::kDone);
    // This copy is taken before reading, to show that text() decodes without changing the frame's
    // data.
    const Bytes stored = frame.data();
    std::string text;
    EXPECT_EQ(tag.text("TIT2", text), result::kOk);
    EXPECT_EQ(text, "\xFF\xE9t\xE9");
    EXPECT_EQ(frame.data(), stored);
}

TEST(TextFrames, SettingTextReplacesAppendsAndDeletes) {
    Tag tag;
    // State and flags both claim compression and a data length, but the body is then replaced by
    // plain bytes. setText must clear the state while the flags stay.
    AppendFrame(tag, "TIT2", TextBody(1, "Old"), ff::kCompression | ff::kDataLength);
    tag.frames().at(0).setData(
        vornacle::id3v2::encodeText("x", 0, false));  // stands for packed data
    EXPECT_EQ(tag.setText("TIT2", "New"), result::kOk);
    const auto& frame = tag.frames().at(0);
    // The new body uses encoding 0, although the old one used encoding 1.
    EXPECT_EQ(frame.data(), TextBody(0, "New"));
    EXPECT_EQ(frame.state(), 0) << "the new body is plain";
    EXPECT_EQ(frame.flags(), ff::kCompression | ff::kDataLength) << "requests stay";
    std::string text;
    EXPECT_EQ(tag.text("TIT2", text), result::kOk);
    EXPECT_EQ(text, "New");

    EXPECT_EQ(tag.setText("TPE1", "Artist"), result::kOk);
    EXPECT_EQ(tag.frames().size(), 2u);
    // Empty text deletes an existing frame and returns kFrameDeleted; with no frame to delete, the
    // result is plain kOk.
    EXPECT_EQ(tag.setText("TALB", ""), result::kOk) << "nothing to delete";
    EXPECT_EQ(tag.frames().size(), 2u);
    EXPECT_EQ(tag.setText("TIT2", ""), result::kFrameDeleted);
    EXPECT_EQ(tag.frames().size(), 1u);
    EXPECT_EQ(tag.setText("TXXX", "a"), result::kNotTextFrameId);
}

TEST(TextFrames, CommentMatchesDescriptionAndLanguage) {
    Tag tag;
    // Three comments: description iTunNORM, an empty description with multi-line text, and a
    // UTF-16 one whose empty description is just a mark and terminator.
    AppendFrame(tag, "COMM", Concat({{0}, Text("deu"), Text("iTunNORM"), {0}, Text("x")}));
    AppendFrame(tag, "COMM", Concat({{0}, Text("deu"), {0}, Text("Zeile 1\r\nZeile 2")}));
    AppendFrame(tag, "COMM",
                Concat({{1}, Text("eng"), {0xFF, 0xFE, 0, 0}, {0xFF, 0xFE, 'H', 0, 'i', 0}}));
    Comment comment;
    // The description must match exactly, and here both "None" and "" match any language. So the
    // iTunNORM comment is skipped and the deu one is found, with its line break kept.
    ASSERT_EQ(tag.comment("", "None", comment), result::kOk);
    EXPECT_EQ(comment.language, "deu");
    EXPECT_EQ(comment.text, "Zeile 1\r\nZeile 2");
    ASSERT_EQ(tag.comment("", "eng", comment), result::kOk);
    EXPECT_EQ(comment.encoding, vornacle::id3v2::encoding::kUtf16);
    EXPECT_EQ(comment.text, "Hi");
    ASSERT_EQ(tag.comment("iTunNORM", "", comment), result::kOk);
    EXPECT_EQ(comment.text, "x");
    EXPECT_EQ(tag.comment("", "fra", comment), result::kFrameNotFound);
    EXPECT_EQ(tag.comment("other", "None", comment), result::kFrameNotFound);
}

TEST(TextFrames, SettingACommentWritesTheRecordInItsEncoding) {
    Tag tag;
    // The fields run encoding, language, description, text, as the expected bytes below show.
    Comment comment{0, "ENG", "", "First"};
    // With no comment to match, one is appended: encoding byte, language, description ending in 0,
    // then the text.
    EXPECT_EQ(tag.setComment(comment, "", "None"), result::kOk);
    EXPECT_EQ(tag.frames().at(0).data(), Concat({{0}, Text("ENG"), {0}, Text("First")}));

    Comment wide{1, "fra", "d\xE9", "Caf\xE9"};
    // The selector with an empty description and language None matches the existing comment, so it
    // is rewritten in place.
    EXPECT_EQ(tag.setComment(wide, "", "None"), result::kOk) << "replaces the first comment";
    ASSERT_EQ(tag.frames().size(), 1u);
    Comment read;
    ASSERT_EQ(tag.comment("d\xE9", "fra", read), result::kOk);
    EXPECT_EQ(read.encoding, vornacle::id3v2::encoding::kUtf16);
    EXPECT_EQ(read.text, "Caf\xE9");

    // A bad encoding or a language with a control byte is rejected, and the frame count stays the
    // same.
    EXPECT_EQ(tag.setComment(Comment{4, "ENG", "", "x"}, "", "None"), result::kBadCommentEncoding);
    EXPECT_EQ(tag.setComment(Comment{0, "E\x01G", "", "x"}, "", "None"), result::kBadLanguage);
    // The only comment has a non-empty description, so this empty-description selector misses and
    // a second frame is added.
    EXPECT_EQ(tag.setComment(Comment{0, "ENG", "", "Second"}, "", "ENG"), result::kOk)
        << "no match: appended";
    EXPECT_EQ(tag.frames().size(), 2u);
    // Empty text with a selector matching the wide comment deletes that frame.
    EXPECT_EQ(tag.setComment(Comment{0, "ENG", "", ""}, "d\xE9", "None"), result::kFrameDeleted);
    EXPECT_EQ(tag.frames().size(), 1u);
}

}  // namespace
