/*
 * Implements the show and set commands of the tag tool. show loads a tag, prints its load result,
 * version, size, padding and a line per frame, then decodes the text frames and one comment. set
 * loads the tag, applies ID=TEXT assignments as text or comment frames, and saves. Both return 0,
 * kFailed when a load or save fails, or kUsage when an assignment is rejected.
 */
#include "tags/tool/TagCommands.h"

#include <cstdio>
#include <optional>
#include <ostream>

#include "tags/id3v2/ResultText.h"
#include "tags/id3v2/Tag.h"

namespace vornacle::tagtool {

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

// Masked to 16 bits, so the result is always four hex digits: 0x1 gives "0001".
std::string hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04x", value & 0xFFFF);
    return text;
}

void printTexts(const id3v2::Tag& tag, std::ostream& out) {
    const auto& frames = tag.frames();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto& frame = frames.at(i);
        // Only text frames are decoded, TXXX excepted.
        if (frame.id()[0] != 'T' || frame.id() == "TXXX") continue;
        // Decode this very frame (text() would always find the first of an ID).
        id3v2::Tag single;
        const std::optional<std::size_t> index = single.frames().add(frame.id());
        // The copy sits under the same id in a tag of its own, so text() finds exactly this frame.
        single.frames().at(*index) = frame;
        std::string text;
        if (single.text(frame.id(), text) == id3v2::result::kOk) {
            out << "text " << frame.id() << ' ' << id3v2::latin1ToUtf8(text) << '\n';
        }
    }
    id3v2::Comment comment;
    // "None" is not three characters, so the first comment with an empty description matches in
    // any language.
    if (tag.comment("", "None", comment) == id3v2::result::kOk) {
        out << "comment " << id3v2::latin1ToUtf8(comment.language) << ' '
            << id3v2::latin1ToUtf8(comment.text) << '\n';
    }
}

}  // namespace

int show(const std::string& file, std::ostream& out, std::ostream& err) {
    id3v2::Tag tag;
    const id3v2::Result code = tag.load(file);
    // Fields are printed even after a failed load.
    out << "result " << code << '\n';
    // The number stays on standard output for scripts; the words go beside it.
    if (code == id3v2::result::kNoTag) {
        err << "vornacle-tag: " << id3v2::resultText(code) << '\n';
    } else if (id3v2::result::isError(code)) {
        err << "vornacle-tag: Can't read the tag: " << id3v2::resultText(code) << '\n';
    }
    out << "version 2." << unsigned{tag.majorVersion()} << '.' << unsigned{tag.revision()} << '\n';
    out << "size " << tag.tagSize() << '\n';
    out << "padding " << tag.paddingSize() << '\n';
    const auto& frames = tag.frames();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto& frame = frames.at(i);
        out << "frame " << frame.id() << ' ' << frame.data().size() << ' ' << hex4(frame.flags())
            << '\n';
    }
    printTexts(tag, out);
    // A missing tag is not a failure of show.
    return id3v2::result::isError(code) && code != id3v2::result::kNoTag ? kFailed : 0;
}

int set(const std::string& file, const std::vector<std::string>& assignments, std::ostream& out,
        std::ostream& err) {
    id3v2::Tag tag;
    const id3v2::Result loaded = tag.load(file);
    for (const std::string& assignment : assignments) {
        // Splits at the first '=', so the text itself may contain '='.
        const std::size_t equals = assignment.find('=');
        std::string text;
        if (equals == std::string::npos ||
            !id3v2::utf8ToLatin1(std::string_view(assignment).substr(equals + 1), text)) {
            err << "vornacle-tag: expected ID=TEXT with ISO-8859-1 characters: " << assignment
                << '\n';
            // Returns before the save, so none of the assignments reach the file.
            return kUsage;
        }
        const std::string id = assignment.substr(0, equals);
        id3v2::Result code;
        if (id == "COMM") {
            id3v2::Comment comment;
            comment.encoding = 0;
            // With the empty description and the search language "None", this replaces the first
            // comment with an empty description in any language.
            comment.language = "ENG";
            comment.text = text;
            code = tag.setComment(comment, "", "None");
        } else {
            code = tag.setText(id, text);
        }
        if (code != id3v2::result::kOk && code != id3v2::result::kFrameDeleted) {
            err << "vornacle-tag: cannot set " << id << " (result " << code << ")\n";
            return kUsage;
        }
    }
    const id3v2::Result code = tag.save();
    out << "result " << code << '\n';
    if (id3v2::result::isError(code)) {
        // A failed load makes the save refuse; the load's own result says why.
        const bool loadFailed = id3v2::result::isError(loaded) && loaded != id3v2::result::kNoTag;
        err << "vornacle-tag: Can't save: " << id3v2::resultText(loadFailed ? loaded : code)
            << '\n';
    }
    // The exit status follows the save alone, even when the load failed.
    return id3v2::result::isError(code) ? kFailed : 0;
}

}  // namespace vornacle::tagtool
