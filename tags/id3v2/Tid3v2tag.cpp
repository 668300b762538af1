/*
 * Reads and writes the text frames and comment frames of an ID3v2 tag kept in frames_, and marks
 * header-field changes in modified_. Getters first get a plain body through internal::PlainBody
 * and then decode it; setters build a fresh body, add the frame only when none matches, and hand
 * it to ReplaceBody. An empty text, or a comment with empty text, deletes the matching frame
 * (kFrameDeleted) or else does nothing. FindComment walks the COMM frames in list order, and both
 * GetComment and SetComment locate their frame through it.
 */
#include "tags/id3v2/Tid3v2tag.h"

#include "tags/id3v2/internal/PlainBody.h"

namespace vornacle::id3v2 {

namespace {

// Accepts ids that TFrameIndex calls valid and that start with T or t, except the four-character
// TXXX or txxx: "TIT2" passes, while "TXXX" and "COMM" fail.
bool IsTextFrameId(std::string_view id) {
    return TFrameIndex::isValidId(id) && (id[0] == 'T' || id[0] == 't') &&
           !(id.size() == 4 && (id.substr(1) == "XXX" || id.substr(1) == "xxx"));
}

// Body layout: one encoding byte (kLatin1), then the text bytes as given, with no terminator.
// "abc" gives 4 bytes, which is why the reserve adds 1.
std::vector<std::uint8_t> TextBody(std::string_view text) {
    std::vector<std::uint8_t> body;
    body.reserve(text.size() + 1);
    body.push_back(encoding::kLatin1);
    body.insert(body.end(), text.begin(), text.end());
    return body;
}

// A fresh body replaces whatever was applied before; its size is new too.
void ReplaceBody(TFrame& frame, std::vector<std::uint8_t> body) {
    frame.SetData(std::move(body));
    frame.SetState(0);
    frame.SetDataLength(0);
    // The size is read back from the frame because `body` has already been moved into it; it
    // counts the encoding byte too.
    frame.SetPlainSize(static_cast<std::uint32_t>(frame.Data().size()));
}

// Result of decoding the description, the description without a trailing NUL, and the offset where
// the comment text begins.
struct CommentHead {
    TResult result = result::kOk;
    std::string description;
    std::size_t textStart = 0;
};

// Decodes the description of a plain COMM body and finds where its text starts.
CommentHead ReadCommentHead(const std::vector<std::uint8_t>& body) {
    CommentHead head;
    // A COMM body holds the encoding in byte 0 and the language in bytes 1 to 3, so the
    // description starts at byte 4.
    const TDecodedText description = DecodeText(body, 4, body[0], false);
    head.result = description.Result;
    head.description = description.Text;
    if (!head.description.empty() && head.description.back() == '\0') head.description.pop_back();
    // Text follows the bytes the description used: a description that consumed 5 bytes puts the
    // text at 9.
    head.textStart = 4 + description.Consumed;
    return head;
}

}  // namespace

void Tid3v2tag::SetFlags(std::uint8_t flags) {
    // modified_ is only ever set here, never cleared, so writing back the current value leaves an
    // earlier change still marked.
    if (flags != flags_) modified_ = true;
    flags_ = flags;
}

void Tid3v2tag::SetExtendedFlags(std::uint8_t flags) {
    if (flags != extendedFlags_) modified_ = true;
    extendedFlags_ = flags;
}

void Tid3v2tag::SetRestrictions(std::uint8_t restrictions) {
    if (restrictions != restrictions_) modified_ = true;
    restrictions_ = restrictions;
}

// Every header field goes back to zero, the frame list is emptied, and modified_ ends false.
void Tid3v2tag::ResetTagFields() {
    tagSize_ = 0;
    flags_ = 0;
    extendedFlags_ = 0;
    paddingSize_ = 0;
    extendedHeaderSize_ = 0;
    crc_ = 0;
    restrictions_ = 0;
    tagOffset_ = 0;
    modified_ = false;
    frames_.clear();
}

void Tid3v2tag::Report(std::uint8_t progress, const char* status) {
    progress_ = progress;
    if (status_ != status) status_ = status;
    if (progressHandler_) progressHandler_(progress_, status_);
}

TResult Tid3v2tag::GetText(std::string_view frameId, std::string& text) const {
    // Cleared first, so every failing return leaves `text` empty.
    text.clear();
    if (!IsTextFrameId(frameId)) return result::kNotTextFrameId;
    const std::optional<std::size_t> index = frames_.find(frameId);
    if (!index) return result::kFrameNotFound;
    std::vector<std::uint8_t> body;
    const TResult bodyResult = internal::PlainBody(frames_.at(*index), body);
    if (bodyResult != result::kOk) return bodyResult;
    // Decoding starts after the encoding byte, in the encoding that byte names; the decoder's
    // result is returned as it is.
    TDecodedText decoded = DecodeText(body, 1, body[0], false);
    text = std::move(decoded.Text);
    return decoded.Result;
}

TResult Tid3v2tag::SetText(std::string_view frameId, std::string_view text) {
    if (!IsTextFrameId(frameId)) return result::kNotTextFrameId;
    std::optional<std::size_t> index = frames_.find(frameId);
    // Empty text deletes an existing frame; with no frame there is nothing to delete, and the call
    // still reports kOk.
    if (index && text.empty()) {
        frames_.remove(*index);
        return result::kFrameDeleted;
    }
    if (text.empty()) return result::kOk;
    // A frame is added only when none is found, so setting the same id again rewrites that frame
    // and adds no duplicate.
    if (!index) index = frames_.add(frameId);
    ReplaceBody(frames_.at(*index), TextBody(text));
    return result::kOk;
}

std::optional<std::size_t> Tid3v2tag::FindComment(std::string_view description,
                                                  std::string_view language, TResult& why) const {
    // Stays kFrameNotFound unless some COMM body fails to come out plain; then it holds the last
    // such failure, even when later frames are read and do not match.
    why = result::kFrameNotFound;
    std::vector<std::uint8_t> body;
    for (std::optional<std::size_t> index = frames_.find("COMM"); index;
         index = frames_.find("COMM", index)) {
        const TResult bodyResult = internal::PlainBody(frames_.at(*index), body);
        if (bodyResult != result::kOk) {
            why = bodyResult;  // an encrypted or empty comment cannot match; look further
            continue;
        }
        const CommentHead head = ReadCommentHead(body);
        if (head.result == result::kEmptyData || head.description != description) continue;
        // The language is compared only when exactly three characters are given. Any other length,
        // such as "None", matches every language. A body shorter than 4 bytes compares fewer than
        // 3 bytes, so it never matches.
        if (language.size() == 3 &&
            std::string_view(reinterpret_cast<const char*>(body.data()) + 1,
                             std::min<std::size_t>(3, body.size() - 1)) != language) {
            continue;
        }
        return index;
    }
    return std::nullopt;
}

TResult Tid3v2tag::GetComment(std::string_view description, std::string_view language,
                              COMM& comment) const {
    TResult why = result::kOk;
    const std::optional<std::size_t> index = FindComment(description, language, why);
    // Not found: `why` carries FindComment's reason.
    if (!index) return why;
    std::vector<std::uint8_t> body;
    internal::PlainBody(frames_.at(*index), body);
    const CommentHead head = ReadCommentHead(body);
    comment.Encoding = body[0];
    // Always three bytes from offset 1, the language field of the body.
    comment.Language.assign(reinterpret_cast<const char*>(body.data()) + 1, 3);
    comment.Description = head.description;
    comment.Text.clear();
    // When the description reaches the end of the body, the comment has no text, and the call
    // returns kOk with Text empty.
    if (head.textStart >= body.size()) return result::kOk;  // comment without text
    TDecodedText text = DecodeText(body, head.textStart, body[0], true);
    comment.Text = std::move(text.Text);
    return text.Result;
}

TResult Tid3v2tag::SetComment(const COMM& comment, std::string_view description,
                              std::string_view language) {
    TResult why = result::kOk;
    std::optional<std::size_t> index = FindComment(description, language, why);
    // The deletion happens before the encoding or the language is checked.
    if (index && comment.Text.empty()) {
        frames_.remove(*index);
        return result::kFrameDeleted;
    }
    if (comment.Text.empty()) return result::kOk;
    // Only encodings 0 to 3 are accepted.
    if (comment.Encoding >= 4) return result::kBadCommentEncoding;
    // The frame is found by the `description` and `language` arguments, but the body is written
    // from comment.Description and comment.Language, so a call can relabel the comment it
    // replaces.
    std::vector<std::uint8_t> body{comment.Encoding};
    for (std::size_t i = 0; i < 3; ++i) {
        // Missing characters become 0 and fail the check below: "EN" gives kBadLanguage.
        // Characters after the third are ignored.
        const auto c =
            i < comment.Language.size() ? static_cast<std::uint8_t>(comment.Language[i]) : 0;
        if (c < 32) return result::kBadLanguage;
        body.push_back(c);
    }
    const auto desc = EncodeText(comment.Description, comment.Encoding, true);
    const auto text = EncodeText(comment.Text, comment.Encoding, false);
    body.insert(body.end(), desc.begin(), desc.end());
    body.insert(body.end(), text.begin(), text.end());
    if (!index) index = frames_.add("COMM");
    ReplaceBody(frames_.at(*index), std::move(body));
    return result::kOk;
}

}  // namespace vornacle::id3v2
