#pragma once

// Tag: one ID3v2.3/ID3v2.4 tag of an audio file held as a list of frames.
// It is loaded from a file, its text and comment frames are read and changed,
// and it is written back into the file: in place when it fits the old tag's
// space, otherwise as a new file that replaces the old one. Every other frame
// is carried through unchanged.
//
// Texts are ISO-8859-1 std::strings (see TextCodec.h for the conversions to and
// from UTF-8). Results are the 16-bit codes of ResultCodes.h.
//
// Files are never read whole: a load reads the tag through a 64 KiB window in
// 16 KiB blocks, so reading a file's title costs one small read for an ordinary
// tag. A save whose tag fits the old tag's space writes only the tag's bytes. A
// save that must move the audio data writes the whole new file beside the old
// one (same folder, hidden temporary name), flushes it to the disk and renames
// it over the old one: a crash or kill at any moment leaves the old file or the
// new one, never a mix. The new file keeps the mode and, where permitted, the
// owner; through a symbolic link the link's target is replaced. Without room
// for the new file (a full disk, a folder that is not writable) the save is
// refused before the old file is touched (result::kNoSpace,
// result::kFolderNotWritable). A new file has a new inode: other hard links
// keep the old contents.
//
// Not thread-safe: one object is used from one thread, one load or save at a
// time. The progress handler runs on the calling thread during a load or save
// and must not call back into the tag.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tags/id3v2/Comment.h"
#include "tags/id3v2/FrameFlags.h"
#include "tags/id3v2/FrameList.h"
#include "tags/id3v2/PaddingMode.h"
#include "tags/id3v2/ResultCodes.h"
#include "tags/id3v2/TextCodec.h"

namespace vornacle::id3v2 {

// Where and how Tag::saveAs writes the tag. An empty field keeps what the tag
// holds.
struct SaveOptions {
    // Major version of the written tag, 3 or 4; empty: the tag's majorVersion().
    std::optional<std::uint8_t> majorVersion = std::nullopt;
    // Revision of the written tag; only 0 can be written. Empty: the tag's
    // revision(), so a tag loaded with another revision must be given 0.
    std::optional<std::uint8_t> revision = std::nullopt;
    // Byte of the file where the tag starts. Empty: the tag's tagOffset() when
    // writing to the loaded file (the same fileName()), 0 for any other file.
    std::optional<std::uint64_t> offset = std::nullopt;
};

class Tag {
public:
    using ProgressHandler = std::function<void(std::uint8_t progress, const std::string& status)>;

    Tag() = default;

    // Reads the tag that starts at byte `offset` of the file. Every load starts
    // from an empty frame list and forgets the previous file, so a failed load
    // can never hand one file's frames to a save into another. A file without a
    // tag gives result::kNoTag and may then be saved (a new tag is written); a
    // load that failed otherwise makes save and saveAs refuse with
    // result::kCorruptTag.
    Result load(const std::string& fileName, std::uint32_t offset = 0);

    // Writes the tag back into the loaded file, with the tag's own version,
    // revision and offset: saveAs with the loaded file's name and no options.
    Result save();
    // Writes the tag into `fileName` as `options` say. The bytes before and
    // behind the tag are kept byte for byte; a failure leaves the file as it
    // was, except in the one write of a tag that fits its old space.
    Result saveAs(const std::string& fileName, const SaveOptions& options = {});

    // Text of the first frame with this ID (4 characters, "T...", not "TXXX").
    // On result::kNotRepresentable the text holds what came before the
    // unrepresentable character.
    Result text(std::string_view frameId, std::string& text) const;
    // Replaces the first such frame's text (ISO-8859-1, encoding byte 0), or
    // appends a frame; an empty text deletes the frame (result::kFrameDeleted).
    Result setText(std::string_view frameId, std::string_view text);

    // First comment frame whose description equals `description` and, when
    // `language` has exactly 3 characters, whose language equals it (any other
    // length, e.g. "None", matches every language).
    Result comment(std::string_view description, std::string_view language, Comment& comment) const;
    // Replaces the matching comment with `comment` (its texts stored in its
    // encoding), or appends one; an empty comment.text deletes the match
    // (result::kFrameDeleted).
    Result setComment(const Comment& comment, std::string_view description,
                      std::string_view language);

    FrameList& frames() { return frames_; }
    const FrameList& frames() const { return frames_; }

    // Header fields of the loaded (or last saved) tag.
    std::uint8_t majorVersion() const { return majorVersion_; }
    std::uint8_t revision() const { return revision_; }
    // The size field of the tag header: the tag's bytes after its 10-byte header.
    std::uint32_t tagSize() const { return tagSize_; }
    std::uint8_t flags() const { return flags_; }                  // tagflag:: bits
    std::uint8_t extendedFlags() const { return extendedFlags_; }  // extflag:: bits
    std::uint32_t paddingSize() const { return paddingSize_; }
    std::uint32_t extendedHeaderSize() const { return extendedHeaderSize_; }
    std::uint32_t crc() const { return crc_; }
    std::uint8_t restrictions() const { return restrictions_; }
    // Setters of the header fields mark the tag modified.
    void setFlags(std::uint8_t flags);
    void setExtendedFlags(std::uint8_t flags);
    void setRestrictions(std::uint8_t restrictions);
    void setPaddingSize(std::uint32_t size) { paddingSize_ = size; }

    // Result of the last load (result::kOk after a load that found no tag).
    Result lastResult() const { return lastResult_; }
    bool isModified() const { return modified_; }
    // The file could not be written when it was loaded.
    bool isReadOnly() const { return readOnlyFile_; }
    const std::string& fileName() const { return fileName_; }
    std::uint32_t tagOffset() const { return tagOffset_; }
    bool isComplete() const { return complete_; }
    std::uint8_t progress() const { return progress_; }
    const std::string& status() const { return status_; }
    void setProgressHandler(ProgressHandler handler) { progressHandler_ = std::move(handler); }

    // Options.
    bool acceptRevisions() const { return acceptRevisions_; }
    void setAcceptRevisions(bool accept) { acceptRevisions_ = accept; }
    // On save, drop requests that cannot be carried out (warning
    // result::kWarnForcedChange) instead of failing.
    bool forceChanges() const { return forceChanges_; }
    void setForceChanges(bool force) { forceChanges_ = force; }
    // On save, give compressed frames a data-length indicator and drop empty frames.
    bool tidyFrames() const { return tidyFrames_; }
    void setTidyFrames(bool tidy) { tidyFrames_ = tidy; }
    // 0 store, 1 fastest, 2 zlib default, 3 best.
    std::uint8_t compressionLevel() const { return compressionLevel_; }
    void setCompressionLevel(std::uint8_t level) { compressionLevel_ = level < 4 ? level : 3; }
    // See PaddingMode.h.
    PaddingMode paddingMode() const { return paddingMode_; }
    void setPaddingMode(PaddingMode mode) { paddingMode_ = mode; }
    std::uint32_t paddingBlock() const { return paddingBlock_; }
    void setPaddingBlock(std::uint32_t block) { paddingBlock_ = block ? block : 1; }
    std::uint32_t paddingLimit() const { return paddingLimit_; }
    void setPaddingLimit(std::uint32_t limit) { paddingLimit_ = limit; }

private:
    friend class TagLoader;
    friend class TagSaver;

    void resetTagFields();
    void report(std::uint8_t progress, const char* status);
    // Index of the first comment frame matching, or nothing; `why` then gets
    // result::kFrameNotFound, or kEmptyData / kEncrypted when a comment frame
    // could not be read.
    std::optional<std::size_t> findComment(std::string_view description, std::string_view language,
                                           Result& why) const;

    std::uint8_t majorVersion_ = 3;
    std::uint8_t revision_ = 0;
    std::uint32_t tagSize_ = 0;
    std::uint8_t flags_ = 0;
    std::uint8_t extendedFlags_ = 0;
    std::uint32_t paddingSize_ = 0;
    std::uint32_t extendedHeaderSize_ = 0;
    std::uint32_t crc_ = 0;
    std::uint8_t restrictions_ = 0;
    Result lastResult_ = 0;
    bool modified_ = false;
    bool readOnlyFile_ = false;
    std::string fileName_;
    std::uint32_t tagOffset_ = 0;
    bool complete_ = true;
    std::uint8_t progress_ = 0;
    std::string status_;
    FrameList frames_;
    bool acceptRevisions_ = true;
    bool forceChanges_ = false;
    bool tidyFrames_ = true;
    std::uint8_t compressionLevel_ = 2;
    PaddingMode paddingMode_ = PaddingMode::kReuse;
    std::uint32_t paddingBlock_ = 4096;
    std::uint32_t paddingLimit_ = 4096;
    ProgressHandler progressHandler_;
};

}  // namespace vornacle::id3v2
