// Saving a tag: after the frame passes the new tag is laid out in memory and
// its padding chosen. A tag that fits the old tag's space is written over it in
// place; otherwise the audio data must move, and a new file is written beside
// the old one and renamed over it, so that no moment leaves a mix of the two.

#include "tags/id3v2/internal/TagSaver.h"

#include <algorithm>
#include <array>

#include "tags/id3v2/internal/DataCopy.h"
#include "tags/id3v2/internal/FileReplacement.h"
#include "tags/id3v2/internal/PaddingPlanner.h"
#include "tags/id3v2/internal/TagHeader.h"
#include "tags/id3v2/internal/TagSerializer.h"
#include "tags/id3v2/internal/Unsynchronisation.h"
#include "tags/id3v2/internal/ZlibCodec.h"

namespace vornacle::id3v2 {

namespace {

constexpr std::size_t kZeroBlockSize = 16384;

// CRC-32 continued over `count` zero bytes.
std::uint32_t crcOfZeros(std::uint32_t crc, std::uint64_t count) {
    static const std::array<std::uint8_t, kZeroBlockSize> zeros{};
    while (count > 0) {
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(count, zeros.size()));
        crc = internal::updateCrc32(crc, std::span<const std::uint8_t>(zeros.data(), n));
        count -= n;
    }
    return crc;
}

}  // namespace

std::uint64_t TagSaver::oldTagSize(std::uint64_t fileLength) {
    // The old tag is whatever a load would recognise at the offset, cut at the
    // end of the file; a version 4 footer belongs to it.
    if (fileLength < offset_ || fileLength - offset_ < internal::kTagHeaderSize) return 0;
    std::array<std::uint8_t, internal::kTagHeaderSize> bytes{};
    if (file_.readAt(offset_, bytes.data(), bytes.size()) < bytes.size()) return 0;
    const auto header = internal::parseTagHeader(bytes.data());
    if (!header) return 0;
    std::uint64_t size = std::uint64_t{header->size} + internal::kTagHeaderSize;
    if (header->major == 4 && (header->flags & tagflag::kFooter)) size += internal::kTagHeaderSize;
    return std::min(size, fileLength - offset_);
}

Result TagSaver::save() {
    if (version_ != 3 && version_ != 4) return result::kUnsupportedVersion;
    if (tag_.frames_.size() == 0) return result::kNoFrames;
    tag_.report(0, "Preparing tag");
    const std::uint64_t fileLength = file_.size();
    if (fileLength < offset_) return result::kOffsetBeyondEnd;
    Result code = prepareFrames();
    if (code != result::kOk) return code | warnings_;

    TagLayout layout;
    code = planLayout(fileLength, layout);
    if (code != result::kOk) return code | warnings_;
    // Nothing in the file has changed up to here.
    if (layout.total == layout.oldTagSize) {
        tag_.report(90, "Writing new tag");
        writeTag(file_, offset_, layout);
    } else {
        rewriteFile(fileLength, layout);
    }
    commit(layout);
    return warnings_;
}

Result TagSaver::planLayout(std::uint64_t fileLength, TagLayout& layout) {
    layout.oldTagSize = oldTagSize(fileLength);
    layout.crc = tag_.extendedFlags_ & extflag::kCrc;
    layout.flags = tag_.flags_;
    if (layout.crc) layout.flags |= tagflag::kExtendedHeader;
    // Version 3 has no footer; a version 4 footer is not written either (the
    // old one, if any, is counted in the old tag and goes with it).
    layout.flags &= 0xE0;
    const bool wholeTagUnsync = layout.flags & tagflag::kUnsync;
    const bool extended = layout.flags & tagflag::kExtendedHeader;

    if (layout.crc) tag_.report(10, "Calculating CRC-32");
    layout.frames = internal::serializeFrames(tag_.frames_, version_, wholeTagUnsync,
                                              layout.crc && version_ == 3);

    // Size without padding, then the padding, then the extended header that
    // records it. A version 3 extended header under unsynchronisation may grow
    // by the bytes that guard its numbers; the padding gives them back.
    auto extendedBytes = [&](std::uint32_t padding, std::uint32_t crc) {
        std::vector<std::uint8_t> ext;
        if (!extended) return ext;
        ext = internal::extendedHeader(version_, tag_.extendedFlags_, padding, crc,
                                       tag_.restrictions_);
        if (version_ == 3 && wholeTagUnsync) internal::unsync(ext);
        return ext;
    };
    const std::uint64_t fixedSize = internal::kTagHeaderSize + layout.frames.bytes.size();
    const std::uint64_t newSize = fixedSize + extendedBytes(0, 0).size();
    const internal::PaddingRequest request{tag_.paddingMode_,
                                           tag_.paddingSize_,
                                           tag_.paddingBlock_,
                                           tag_.paddingLimit_,
                                           fileLength,
                                           layout.oldTagSize,
                                           newSize};
    const std::uint64_t total = newSize + internal::planPadding(request);
    if (total - internal::kTagHeaderSize > internal::kMaxTagSize) return result::kTagTooLarge;

    std::uint64_t padding = total - newSize;
    for (int round = 0; round < 4; ++round) {
        if (version_ == 4 && layout.crc) {
            layout.crcValue = crcOfZeros(internal::updateCrc32(0, layout.frames.bytes), padding);
        } else {
            layout.crcValue = layout.frames.crc;
        }
        layout.extended = extendedBytes(static_cast<std::uint32_t>(padding), layout.crcValue);
        const std::uint64_t used = fixedSize + layout.extended.size();
        const std::uint64_t fitted = used <= total ? total - used : 0;
        if (fitted == padding) break;
        padding = fitted;
    }
    layout.padding = static_cast<std::uint32_t>(padding);
    layout.total = fixedSize + layout.extended.size() + padding;
    if (layout.total - internal::kTagHeaderSize > internal::kMaxTagSize)
        return result::kTagTooLarge;
    return result::kOk;
}

void TagSaver::rewriteFile(std::uint64_t fileLength, const TagLayout& layout) {
    internal::FileReplacement replacement(fileName_, file_);
    internal::FileHandle& target = replacement.file();
    const std::uint64_t dataStart = offset_ + layout.oldTagSize;
    const std::uint64_t dataLength = fileLength - dataStart;
    const std::uint64_t newDataStart = offset_ + layout.total;
    // The whole length first: a full disk shows before a byte is copied.
    target.reserve(newDataStart + dataLength);
    const std::uint64_t work = offset_ + dataLength + layout.total;
    auto progress = [&](std::uint64_t before) {
        return [&, before](std::uint64_t copied) {
            tag_.report(static_cast<std::uint8_t>(10 + (before + copied) * 90 / work),
                        "Re-positioning audio data");
        };
    };
    if (dataLength > 0) tag_.report(10, "Re-positioning audio data");
    // Whatever comes before a tag that does not start the file, then the audio.
    internal::copyData(file_, 0, target, 0, offset_, progress(0));
    internal::copyData(file_, dataStart, target, newDataStart, dataLength, progress(offset_));
    tag_.report(static_cast<std::uint8_t>(10 + (offset_ + dataLength) * 90 / work),
                "Writing new tag");
    writeTag(target, offset_, layout);
    replacement.commit(file_);
}

void TagSaver::writeTag(internal::FileHandle& target, std::uint64_t at, const TagLayout& layout) {
    // One write of the whole tag: in place, the old tag is overwritten with as
    // short a window as the system allows.
    std::vector<std::uint8_t> bytes = internal::tagHeaderBytes(
        version_, layout.flags,
        static_cast<std::uint32_t>(layout.total - internal::kTagHeaderSize));
    bytes.reserve(static_cast<std::size_t>(layout.total));
    bytes.insert(bytes.end(), layout.extended.begin(), layout.extended.end());
    bytes.insert(bytes.end(), layout.frames.bytes.begin(), layout.frames.bytes.end());
    bytes.resize(static_cast<std::size_t>(layout.total), 0);
    target.writeAt(at, bytes.data(), bytes.size());
}

void TagSaver::commit(const TagLayout& layout) {
    tag_.majorVersion_ = version_;
    tag_.revision_ = 0;
    tag_.flags_ = layout.flags;
    tag_.tagSize_ = static_cast<std::uint32_t>(layout.total - internal::kTagHeaderSize);
    tag_.paddingSize_ = layout.padding;
    const bool extended = layout.flags & tagflag::kExtendedHeader;
    const std::uint32_t v3ExtendedSize = layout.crc ? 10 : 6;
    tag_.extendedHeaderSize_ =
        !extended
            ? 0
            : (version_ == 3 ? v3ExtendedSize : static_cast<std::uint32_t>(layout.extended.size()));
    tag_.crc_ = layout.crc ? layout.crcValue : 0;
    tag_.tagOffset_ = static_cast<std::uint32_t>(offset_);
    for (std::size_t i = 0; i < tag_.frames_.size(); ++i) tag_.frames_.at(i).setChanged(false);
}

Result Tag::save() { return saveAs(fileName_); }

Result Tag::saveAs(const std::string& fileName, const SaveOptions& options) {
    if (result::isError(lastResult_)) return result::kCorruptTag;
    if (!internal::fileExists(fileName)) return result::kOpenError;
    if (internal::isReadOnlyFile(fileName)) return result::kReadOnly;
    const std::uint8_t version = options.majorVersion.value_or(majorVersion_);
    const std::uint8_t revision = options.revision.value_or(revision_);
    if (version != 3 && version != 4) return result::kUnsupportedVersion;
    if (revision != 0) return result::kBadRevision;
    const std::uint64_t offset = options.offset.value_or(fileName == fileName_ ? tagOffset_ : 0);
    internal::FileHandle file;
    if (!file.openForWriting(fileName)) return result::kOpenError;
    Result code;
    try {
        code = TagSaver(*this, file, fileName, version, offset).save();
    } catch (const internal::IoFailure& failure) {
        code = failure.code;
    }
    if (!result::isError(code)) {
        fileName_ = fileName;
        lastResult_ = code;
        modified_ = false;
        report(100, "Save Complete");
    }
    return code;
}

}  // namespace vornacle::id3v2
