// Loading a tag: header, extended header (both versions), then the frames,
// all read through the read window.

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "tags/id3v2/Tag.h"
#include "tags/id3v2/internal/Bytes.h"
#include "tags/id3v2/internal/FileHandle.h"
#include "tags/id3v2/internal/ReadWindow.h"
#include "tags/id3v2/internal/TagHeader.h"
#include "tags/id3v2/internal/Unsynchronisation.h"

namespace vornacle::id3v2 {

using internal::ReadWindow;

class TagLoader {
public:
    TagLoader(Tag& tag, const internal::FileHandle& file, std::uint64_t offset)
        : tag_(tag), file_(file), offset_(offset) {}

    Result parse();

private:
    Result readHeader();
    Result readExtendedHeaderV3(ReadWindow& window);
    Result readExtendedHeaderV4(ReadWindow& window);
    Result readFrames(ReadWindow& window);
    // Handles the all-zero / "MP3e" padding or a truncated last header.
    Result endAtPadding(ReadWindow& window, std::size_t headerBytes, bool truncated);
    Result readFrame(ReadWindow& window, const std::uint8_t* header);
    std::size_t take(ReadWindow& window, std::uint8_t* out, std::size_t length);
    void reportProgress(const ReadWindow& window);

    Tag& tag_;
    const internal::FileHandle& file_;
    std::uint64_t offset_;
    Result warnings_ = 0;
    std::uint32_t declaredPadding_ = 0;  // version 3 extended header
    std::uint64_t taken_ = 0;            // tag data bytes taken, after unsynchronisation
};

Result TagLoader::parse() {
    tag_.complete_ = false;
    tag_.report(0, "Loading tag");
    Result code = readHeader();
    if (code != result::kOk) return code | warnings_;
    // Whole-tag unsynchronisation is undone here for version 3 only; a version
    // 4 tag's frames carry their own flag and are resynchronised once, as frames.
    const bool resync = tag_.majorVersion_ == 3 && (tag_.flags_ & tagflag::kUnsync);
    ReadWindow window(file_, offset_ + internal::kTagHeaderSize, tag_.tagSize_, resync);
    if (tag_.flags_ & tagflag::kExtendedHeader) {
        code =
            tag_.majorVersion_ == 3 ? readExtendedHeaderV3(window) : readExtendedHeaderV4(window);
        if (code != result::kOk) return code | warnings_;
    }
    return readFrames(window) | warnings_;
}

Result TagLoader::readHeader() {
    const std::uint64_t fileSize = file_.size();
    if (fileSize < offset_ || fileSize - offset_ < internal::kTagHeaderSize) return result::kNoTag;
    std::array<std::uint8_t, internal::kTagHeaderSize> bytes{};
    if (file_.readAt(offset_, bytes.data(), bytes.size()) < bytes.size()) return result::kNoTag;
    const auto header = internal::parseTagHeader(bytes.data());
    if (!header) return result::kNoTag;
    tag_.majorVersion_ = header->major;
    tag_.revision_ = header->revision;
    tag_.tagOffset_ = static_cast<std::uint32_t>(offset_);
    const bool supported = header->major == 3 || header->major == 4;
    if (!supported || (header->revision != 0 && !tag_.acceptRevisions_)) {
        return result::kUnsupportedVersion;
    }
    if (header->revision != 0) warnings_ |= result::kWarnRevision;
    const std::uint8_t defined = header->major == 3 ? 0xE0 : 0xF0;
    tag_.flags_ = header->flags & defined;
    if (header->flags & ~defined) warnings_ |= result::kWarnHeaderFlags;
    tag_.tagSize_ = header->size;
    if (fileSize - offset_ < std::uint64_t{header->size} + internal::kTagHeaderSize) {
        return result::kFileTooShort;
    }
    return result::kOk;
}

std::size_t TagLoader::take(ReadWindow& window, std::uint8_t* out, std::size_t length) {
    const std::size_t got = window.read(out, length);
    taken_ += got;
    return got;
}

Result TagLoader::readExtendedHeaderV3(ReadWindow& window) {
    // Size (4, big-endian), flags (2), padding size (4), then the CRC (4) when
    // the CRC flag is set and the size says 10.
    if (window.unread() <= 10) return result::kOk;
    std::array<std::uint8_t, 10> ext{};
    if (take(window, ext.data(), ext.size()) < ext.size()) return result::kCorruptTag;
    tag_.extendedHeaderSize_ = internal::readBigEndian32(ext.data());
    if (ext[4] & 0x80) tag_.extendedFlags_ |= extflag::kCrc;
    if ((ext[4] & 0x7F) || ext[5]) warnings_ |= result::kWarnExtendedFlags;
    tag_.paddingSize_ = internal::readBigEndian32(ext.data() + 6);
    declaredPadding_ = tag_.paddingSize_;
    if ((tag_.extendedFlags_ & extflag::kCrc) && tag_.extendedHeaderSize_ == 10) {
        std::array<std::uint8_t, 4> crc{};
        if (take(window, crc.data(), crc.size()) < crc.size()) return result::kCorruptTag;
        tag_.crc_ = internal::readBigEndian32(crc.data());
    }
    return result::kOk;
}

Result TagLoader::readExtendedHeaderV4(ReadWindow& window) {
    // Size (4, syncsafe, counting itself), number of flag bytes, the flag bytes,
    // then for each set flag in bit order a length byte and its data.
    if (window.unread() <= 6) return result::kOk;
    std::array<std::uint8_t, 4> sizeBytes{};
    if (take(window, sizeBytes.data(), 4) < 4) return result::kCorruptTag;
    tag_.extendedHeaderSize_ = internal::readSyncsafe32(sizeBytes.data());
    if (tag_.extendedHeaderSize_ < 6 || tag_.extendedHeaderSize_ - 4 > window.unread()) {
        return result::kCorruptTag;
    }
    std::vector<std::uint8_t> ext(tag_.extendedHeaderSize_ - 4);
    if (take(window, ext.data(), ext.size()) < ext.size()) return result::kCorruptTag;
    const std::size_t flagBytes = ext[0];
    if (flagBytes == 0 || flagBytes + 1 > ext.size()) return result::kCorruptTag;
    const std::uint8_t flags = ext[1];
    tag_.extendedFlags_ = flags & (extflag::kUpdate | extflag::kCrc | extflag::kRestrictions);
    if ((flags & 0x8F) || flagBytes > 1) warnings_ |= result::kWarnExtendedFlags;
    std::size_t pos = 1 + flagBytes;
    for (const std::uint8_t bit : {0x80, 0x40, 0x20, 0x10}) {
        if (!(flags & bit)) continue;
        if (pos >= ext.size()) return result::kCorruptTag;
        const std::size_t length = ext[pos];
        const std::size_t data = pos + 1;
        if (data + length > ext.size()) return result::kCorruptTag;
        if (bit == extflag::kCrc) {
            if (length < 5) return result::kCorruptTag;
            // 35-bit syncsafe value; the top 3 bits beyond 32 fall away.
            std::uint32_t crc = 0;
            for (std::size_t i = 0; i < 5; ++i) crc = (crc << 7) | (ext[data + i] & 0x7Fu);
            tag_.crc_ = crc;
        } else if (bit == extflag::kRestrictions && length >= 1) {
            tag_.restrictions_ = ext[data];
        }
        pos = data + length;
    }
    tag_.paddingSize_ = 0;
    return result::kOk;
}

Result TagLoader::readFrames(ReadWindow& window) {
    tag_.frames_.clear();
    tag_.modified_ = false;
    while (window.unread() > 0) {
        std::array<std::uint8_t, 10> header{};
        const std::uint64_t headerPos = taken_;
        const std::size_t got = take(window, header.data(), header.size());
        if (got == 0) break;  // unsynchronisation made the tag shorter than its size
        const bool zeros = std::all_of(header.begin(), header.begin() + got,
                                       [](std::uint8_t b) { return b == 0; });
        const bool mp3e = got >= 4 && std::memcmp(header.data(), "MP3e", 4) == 0;
        if (zeros || mp3e || got < header.size()) {
            return endAtPadding(window, got, !(zeros || mp3e));
        }
        const Result code = readFrame(window, header.data());
        if (code != result::kOk) return code;
        tag_.frames_.at(tag_.frames_.size() - 1)
            .setHeaderPos(static_cast<std::uint32_t>(headerPos));
        reportProgress(window);
    }
    // The last frame ended exactly at the end of the tag: no padding.
    return endAtPadding(window, 0, false);
}

Result TagLoader::endAtPadding(ReadWindow& window, std::size_t headerBytes, bool truncated) {
    const auto measured = static_cast<std::uint32_t>(headerBytes + window.unread());
    if (tag_.majorVersion_ == 3 && declaredPadding_ != 0) {
        // The declared size stands; a difference is only worth a warning.
        if (declaredPadding_ != measured) warnings_ |= result::kWarnPaddingMismatch;
        return result::kOk;
    }
    if (truncated) return result::kCorruptTag;
    tag_.paddingSize_ = measured;
    return result::kOk;
}

Result TagLoader::readFrame(ReadWindow& window, const std::uint8_t* header) {
    const std::optional<std::size_t> index =
        tag_.frames_.add(std::string_view(reinterpret_cast<const char*>(header), 4));
    if (!index) return result::kBadFrameId;
    const bool v3 = tag_.majorVersion_ == 3;
    const std::uint32_t size =
        v3 ? internal::readBigEndian32(header + 4) : internal::readSyncsafe32(header + 4);
    auto fail = [&] {
        tag_.frames_.remove(*index);
        return result::kCorruptTag;
    };
    if (size > window.unread() || (v3 && taken_ + size > (std::uint64_t{1} << 28))) return fail();

    FrameFlags flags;
    if (v3) {
        // Status 0x80/0x40/0x20 -> 0x40/0x20/0x10; format 0x80 compression,
        // 0x40 encryption, 0x20 grouping; compressed frames carry their size.
        flags = static_cast<FrameFlags>(((header[8] >> 1) & 0x70) << 8);
        if (header[9] & 0x80) flags |= frameflag::kCompression | frameflag::kDataLength;
        if (header[9] & 0x40) flags |= frameflag::kEncryption;
        if (header[9] & 0x20) flags |= frameflag::kGrouping;
    } else {
        flags = static_cast<FrameFlags>((header[8] << 8) | header[9]);
        if (tag_.flags_ & tagflag::kUnsync) flags |= frameflag::kUnsync;
    }

    // Extra bytes after the header. Version 3: decompressed size, encryption
    // method, group. Version 4: group, encryption method, data length (syncsafe).
    const bool grouped = flags & frameflag::kGrouping;
    const bool encrypted = flags & frameflag::kEncryption;
    const bool sized = v3 ? (flags & frameflag::kCompression) : (flags & frameflag::kDataLength);
    const std::size_t extra = (sized ? 4 : 0) + (encrypted ? 1 : 0) + (grouped ? 1 : 0);
    if (extra > size) return fail();
    std::array<std::uint8_t, 6> extraBytes{};
    if (take(window, extraBytes.data(), extra) < extra) return fail();
    Frame& frame = tag_.frames_.at(*index);
    const std::uint8_t* p = extraBytes.data();
    if (v3) {
        if (sized) {
            frame.setDataLength(internal::readBigEndian32(p));
            p += 4;
        }
        if (encrypted) frame.setEncryptionMethod(*p++);
        if (grouped) frame.setGroupId(*p++);
    } else {
        if (grouped) frame.setGroupId(*p++);
        if (encrypted) frame.setEncryptionMethod(*p++);
        if (sized) frame.setDataLength(internal::readSyncsafe32(p));
    }

    std::vector<std::uint8_t> data(size - extra);
    if (take(window, data.data(), data.size()) < data.size()) return fail();
    frame.setPlainSize(static_cast<std::uint32_t>(
        (flags & frameflag::kUnsync) ? internal::resyncedSize(data) : data.size()));
    frame.setHeaderLength(static_cast<std::uint32_t>(10 + extra));
    frame.setData(std::move(data));
    frame.setState(flags);
    frame.setFlags(flags);
    frame.setChanged(false);
    return result::kOk;
}

void TagLoader::reportProgress(const ReadWindow& window) {
    const std::uint64_t total = std::uint64_t{tag_.tagSize_} + internal::kTagHeaderSize;
    const std::uint64_t done = window.consumed() + internal::kTagHeaderSize;
    tag_.report(static_cast<std::uint8_t>(std::min<std::uint64_t>(100, done * 100 / total)),
                "Loading tag");
}

Result Tag::load(const std::string& fileName, std::uint32_t offset) {
    // Every load starts afresh: the frames and header fields of another file
    // must never reach a save into this one. The version of the last tag stays,
    // so that a file without a tag is given that version when saved.
    resetTagFields();
    fileName_ = fileName;
    readOnlyFile_ = false;
    Result code = result::kOk;
    internal::FileHandle file;
    try {
        if (!internal::fileExists(fileName) || !file.openForReading(fileName)) {
            code = result::kOpenError;
        } else if (offset > file.size()) {
            code = result::kOffsetBeyondEnd;
        } else {
            readOnlyFile_ = internal::isReadOnlyFile(fileName);
            code = TagLoader(*this, file, offset).parse();
        }
    } catch (const internal::IoFailure& failure) {
        code = failure.code;
    }
    // A file without a tag may be given one; any other failure blocks saving.
    lastResult_ = code == result::kNoTag ? result::kOk : code;
    complete_ = true;
    report(100, "Load Complete");
    return code;
}

}  // namespace vornacle::id3v2
