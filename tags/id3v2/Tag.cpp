/*
 * Implements Tag's header-field setters and its text and comment access on top of its FrameList.
 * Reads first require internal::plainBody to return kOk for the frame, then decode the body
 * starting from the encoding byte at offset 0. Writes build a fresh body and install it with
 * replaceBody, appending a frame only when none matches. An empty text, or an empty comment text,
 * deletes the matching frame instead. comment and setComment both locate their frame through
 * findComment, so a read and a write with the same arguments pick the same frame.
 */
#include "tags/id3v2/Tag.h"

#include "tags/id3v2/internal/PlainBody.h"

namespace vornacle::id3v2 {

namespace {

// Accepts a valid ID that starts with T or t, and excludes the user-defined TXXX in upper or lower
// case.
bool isTextFrameId(std::string_view id) {
    return FrameList::isValidId(id) && (id[0] == 'T' || id[0] == 't') &&
           !(id.size() == 4 && (id.substr(1) == "XXX" || id.substr(1) == "xxx"));
}

std::vector<std::uint8_t> textBody(std::string_view text) {
    std::vector<std::uint8_t> body;
    body.reserve(text.size() + 1);
    // The encoding byte comes first, then the text bytes as they are, with no terminator. For
    // example, "Hi" gives three bytes: the Latin-1 code, 'H' and 'i'.
    body.push_back(encoding::kLatin1);
    body.insert(body.end(), text.begin(), text.end());
    return body;
}

// A fresh body replaces whatever was applied before; its size is new too.
void replaceBody(Frame& frame, std::vector<std::uint8_t> body) {
    frame.setData(std::move(body));
    // State 0 and data length 0 drop the compression, encryption or unsynchronisation that applied
    // to the old bytes, since the new body is plain; the plain size is then simply the body's
    // size.
    frame.setState(0);
    frame.setDataLength(0);
    frame.setPlainSize(static_cast<std::uint32_t>(frame.data().size()));
}

// What readCommentHead found: the decode result, the description without a trailing NUL, and the
// offset where the text begins in the body.
struct CommentHead {
    Result result = result::kOk;
    std::string description;
    std::size_t textStart = 0;
};

// Decodes the description of a plain comment body and finds where its text starts.
CommentHead readCommentHead(const std::vector<std::uint8_t>& body) {
    CommentHead head;
    // The description follows the encoding byte and the 3-byte language, hence offset 4.
    const DecodedText description = decodeText(body, 4, body[0], false);
    head.result = description.result;
    head.description = description.text;
    // Dropping a trailing NUL lets the description compare equal to a caller's plain string.
    if (!head.description.empty() && head.description.back() == '\0') head.description.pop_back();
    // Example: a description decode that consumed 6 bytes puts the text at offset 10.
    head.textStart = 4 + description.consumed;
    return head;
}

}  // namespace

void Tag::setFlags(std::uint8_t flags) {
    // Only a real change marks the tag modified, so setting the same value again leaves isModified
    // false.
    if (flags != flags_) modified_ = true;
    flags_ = flags;
}

void Tag::setExtendedFlags(std::uint8_t flags) {
    if (flags != extendedFlags_) modified_ = true;
    extendedFlags_ = flags;
}

void Tag::setRestrictions(std::uint8_t restrictions) {
    if (restrictions != restrictions_) modified_ = true;
    restrictions_ = restrictions;
}

// majorVersion_, revision_, fileName_ and the options are left as they were.
void Tag::resetTagFields() {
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

void Tag::report(std::uint8_t progress, const char* status) {
    progress_ = progress;
    // std::string compared with a C string compares contents, so an unchanged status text is not
    // copied again.
    if (status_ != status) status_ = status;
    if (progressHandler_) progressHandler_(progress_, status_);
}

Result Tag::text(std::string_view frameId, std::string& text) const {
    // Cleared first, so every early return leaves an empty text.
    text.clear();
    if (!isTextFrameId(frameId)) return result::kNotTextFrameId;
    const std::optional<std::size_t> index = frames_.find(frameId);
    if (!index) return result::kFrameNotFound;
    std::vector<std::uint8_t> body;
    const Result bodyResult = internal::plainBody(frames_.at(*index), body);
    if (bodyResult != result::kOk) return bodyResult;
    // The text follows the encoding byte at offset 0, and that byte tells decodeText how to read
    // the rest.
    DecodedText decoded = decodeText(body, 1, body[0], false);
    text = std::move(decoded.text);
    return decoded.result;
}

Result Tag::setText(std::string_view frameId, std::string_view text) {
    if (!isTextFrameId(frameId)) return result::kNotTextFrameId;
    std::optional<std::size_t> index = frames_.find(frameId);
    // Empty text with a match deletes that frame. Empty text without a match does nothing and
    // returns kOk, not kFrameNotFound.
    if (index && text.empty()) {
        frames_.remove(*index);
        return result::kFrameDeleted;
    }
    if (text.empty()) return result::kOk;
    // Only the first frame with this ID is rewritten; later frames with the same ID stay as they
    // are.
    if (!index) index = frames_.add(frameId);
    replaceBody(frames_.at(*index), textBody(text));
    return result::kOk;
}

std::optional<std::size_t> Tag::findComment(std::string_view description, std::string_view language,
                                            Result& why) const {
    // The preset answers a tag with no COMM frame. Each unreadable comment overwrites it, so the
    // last such reason wins.
    why = result::kFrameNotFound;
    std::vector<std::uint8_t> body;
    // Each step hands the current index to find, which moves the walk on to the next COMM until
    // none is left.
    for (std::optional<std::size_t> index = frames_.find("COMM"); index;
         index = frames_.find("COMM", index)) {
        const Result bodyResult = internal::plainBody(frames_.at(*index), body);
        if (bodyResult != result::kOk) {
            why = bodyResult;  // an encrypted or empty comment cannot match; look further
            continue;
        }
        const CommentHead head = readCommentHead(body);
        // A head whose decode gave kEmptyData is skipped; other decode results can still match.
        if (head.result == result::kEmptyData || head.description != description) continue;
        // Language bytes sit at offsets 1-3, and the min keeps the view inside a body shorter than
        // 4 bytes. With "eng", only bodies whose bytes 1-3 read eng match; "" or "None" skip this
        // test.
        if (language.size() == 3 &&
            std::string_view(reinterpret_cast<const char*>(body.data()) + 1,
                             std::min<std::size_t>(3, body.size() - 1)) != language) {
            continue;
        }
        return index;
    }
    return std::nullopt;
}

Result Tag::comment(std::string_view description, std::string_view language,
                    Comment& comment) const {
    Result why = result::kOk;
    const std::optional<std::size_t> index = findComment(description, language, why);
    if (!index) return why;
    std::vector<std::uint8_t> body;
    // The result is not checked here, because findComment matched this frame only after the same
    // call returned kOk.
    internal::plainBody(frames_.at(*index), body);
    const CommentHead head = readCommentHead(body);
    comment.encoding = body[0];
    comment.language.assign(reinterpret_cast<const char*>(body.data()) + 1, 3);
    comment.description = head.description;
    comment.text.clear();
    // A body that ends right after the description gives an empty text and kOk.
    if (head.textStart >= body.size()) return result::kOk;  // comment without text
    DecodedText text = decodeText(body, head.textStart, body[0], true);
    comment.text = std::move(text.text);
    return text.result;
}

Result Tag::setComment(const Comment& comment, std::string_view description,
                       std::string_view language) {
    Result why = result::kOk;
    std::optional<std::size_t> index = findComment(description, language, why);
    // Deletion depends only on the new text; the encoding, description and language inside
    // `comment` are not used in that case.
    if (index && comment.text.empty()) {
        frames_.remove(*index);
        return result::kFrameDeleted;
    }
    if (comment.text.empty()) return result::kOk;
    // Encodings 0-3 pass; any other value is refused before a frame is added.
    if (comment.encoding >= 4) return result::kBadCommentEncoding;
    std::vector<std::uint8_t> body{comment.encoding};
    // Exactly three language bytes are written. A shorter language pads with 0, which the <32 test
    // refuses, so "en" gives kBadLanguage; characters past the third are dropped.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto c =
            i < comment.language.size() ? static_cast<std::uint8_t>(comment.language[i]) : 0;
        if (c < 32) return result::kBadLanguage;
        body.push_back(c);
    }
    // The match uses the description and language arguments, but the body stores
    // comment.description and comment.language, so a replace can change both.
    const auto desc = encodeText(comment.description, comment.encoding, true);
    const auto text = encodeText(comment.text, comment.encoding, false);
    body.insert(body.end(), desc.begin(), desc.end());
    body.insert(body.end(), text.begin(), text.end());
    // The frame is appended only after every check has passed, so a refused comment leaves the
    // list unchanged.
    if (!index) index = frames_.add("COMM");
    replaceBody(frames_.at(*index), std::move(body));
    return result::kOk;
}

}  // namespace vornacle::id3v2
