/*
 * Lays out the bytes of a version 3 or 4 tag. serializeFrames walks the frames in order, builds
 * each frame header for the version and appends it with the body as the frame holds it. In version
 * 3 it also sums the CRC-32 over plain headers and bodies and, under whole-tag unsynchronisation,
 * unsynchronises each header. extendedHeader and tagHeaderBytes only encode the sizes and CRC they
 * are given, so the frame region must be built first.
 */
#include "tags/id3v2/internal/TagSerializer.h"

#include <array>

#include "tags/id3v2/internal/Bytes.h"
#include "tags/id3v2/internal/Unsynchronisation.h"
#include "tags/id3v2/internal/ZlibCodec.h"

namespace vornacle::id3v2::internal {

namespace {

// Size of a body before unsynchronisation, whatever state it is held in.
std::uint32_t plainBodySize(const Frame& frame) {
    // Version 3 frame sizes count the body before unsynchronisation, so a body held unsynchronised
    // is measured by resyncedSize, not by its stored length.
    const auto& data = frame.data();
    return static_cast<std::uint32_t>((frame.state() & frameflag::kUnsync) ? resyncedSize(data)
                                                                           : data.size());
}

std::vector<std::uint8_t> frameHeaderV3(const Frame& frame) {
    const FrameFlags flags = frame.flags();
    const bool compressed = flags & frameflag::kCompression;
    const bool encrypted = flags & frameflag::kEncryption;
    const bool grouped = flags & frameflag::kGrouping;
    // The extra bytes follow the ten fixed ones in this order and count toward the size: a 4-byte
    // decompressed size, the encryption method, then the group id. Compressed and grouped gives 5
    // extra bytes, a 15-byte header.
    const std::uint32_t extra = (compressed ? 4 : 0) + (encrypted ? 1 : 0) + (grouped ? 1 : 0);
    std::vector<std::uint8_t> header(10 + extra);
    std::copy(frame.id().begin(), frame.id().end(), header.begin());
    writeBigEndian32(header.data() + 4, extra + plainBodySize(frame));
    // Status bits sit at 0x70 of the flag word's high byte; version 3 holds them one place higher,
    // so 0x4000 becomes 0x80.
    header[8] = static_cast<std::uint8_t>(((flags >> 8) & 0x70) << 1);
    header[9] = static_cast<std::uint8_t>((compressed ? 0x80 : 0) | (encrypted ? 0x40 : 0) |
                                          (grouped ? 0x20 : 0));
    std::size_t pos = 10;
    if (compressed) {
        writeBigEndian32(header.data() + pos, frame.dataLength());
        pos += 4;
    }
    if (encrypted) header[pos++] = frame.encryptionMethod();
    if (grouped) header[pos++] = frame.groupId();
    return header;
}

std::vector<std::uint8_t> frameHeaderV4(const Frame& frame) {
    const FrameFlags flags = frame.flags();
    const bool grouped = flags & frameflag::kGrouping;
    const bool encrypted = flags & frameflag::kEncryption;
    const bool sized = flags & frameflag::kDataLength;
    const std::uint32_t extra = (grouped ? 1 : 0) + (encrypted ? 1 : 0) + (sized ? 4 : 0);
    std::vector<std::uint8_t> header(10 + extra);
    std::copy(frame.id().begin(), frame.id().end(), header.begin());
    // Version 4 sizes are syncsafe and cover the body as held, unsynchronised or not; its extras
    // come in the order group id, encryption method, data length.
    writeSyncsafe32(header.data() + 4, static_cast<std::uint32_t>(extra + frame.data().size()));
    header[8] = static_cast<std::uint8_t>((flags >> 8) & 0x70);
    header[9] = static_cast<std::uint8_t>(flags & 0x4F);
    std::size_t pos = 10;
    if (grouped) header[pos++] = frame.groupId();
    if (encrypted) header[pos++] = frame.encryptionMethod();
    if (sized) writeSyncsafe32(header.data() + pos, frame.dataLength() & kMaxSyncsafe);
    return header;
}

}  // namespace

FrameRegion serializeFrames(const FrameList& frames, std::uint8_t version, bool wholeTagUnsync,
                            bool crc) {
    FrameRegion region;
    const bool v3 = version == 3;
    const bool unsyncHeaders = v3 && wholeTagUnsync;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames.at(i);
        std::vector<std::uint8_t> header = v3 ? frameHeaderV3(frame) : frameHeaderV4(frame);
        // The CRC covers each header before unsynchronisation and each body in plain form; an
        // unsynchronised body is resynced in a copy, which leaves the frame's data untouched.
        if (v3 && crc) {
            region.crc = updateCrc32(region.crc, header);
            if (frame.state() & frameflag::kUnsync) {
                std::vector<std::uint8_t> plain = frame.data();
                resync(plain);
                region.crc = updateCrc32(region.crc, plain);
            } else {
                region.crc = updateCrc32(region.crc, frame.data());
            }
        }
        // Unsynchronising the header on its own also guards the seam: a header
        // ending in 0xFF gets its 0x00, whatever the body starts with.
        if (unsyncHeaders) unsync(header);
        region.bytes.insert(region.bytes.end(), header.begin(), header.end());
        region.bytes.insert(region.bytes.end(), frame.data().begin(), frame.data().end());
    }
    return region;
}

std::vector<std::uint8_t> extendedHeader(std::uint8_t version, std::uint8_t extendedFlags,
                                         std::uint32_t padding, std::uint32_t crc,
                                         std::uint8_t restrictions) {
    std::vector<std::uint8_t> ext;
    if (version == 3) {
        const bool withCrc = extendedFlags & extflag::kCrc;
        // The version 3 size field excludes itself: 6, or 10 with a CRC, giving 10 or 14 bytes in
        // all. 0x80 marks the CRC, and the padding size and then the CRC follow.
        ext.resize(withCrc ? 14 : 10);
        writeBigEndian32(ext.data(), withCrc ? 10 : 6);
        ext[4] = withCrc ? 0x80 : 0x00;
        ext[5] = 0x00;
        writeBigEndian32(ext.data() + 6, padding);
        if (withCrc) writeBigEndian32(ext.data() + 10, crc);
        return ext;
    }
    // Version 4 ignores `padding`; only these three flags survive, and each set flag appends a
    // length byte and its data in flag order.
    const std::uint8_t flags =
        extendedFlags & (extflag::kUpdate | extflag::kCrc | extflag::kRestrictions);
    ext.resize(6);
    ext[4] = 1;  // one flag byte
    ext[5] = flags;
    if (flags & extflag::kUpdate) ext.push_back(0);
    if (flags & extflag::kCrc) {
        ext.push_back(5);
        // 35-bit syncsafe value, top 4 bits first.
        ext.push_back(static_cast<std::uint8_t>((crc >> 28) & 0x0F));
        // Shifts 21, 14, 7 and 0 hold the 28 bits below the top four.
        for (int shift = 21; shift >= 0; shift -= 7) {
            ext.push_back(static_cast<std::uint8_t>((crc >> shift) & 0x7F));
        }
    }
    if (flags & extflag::kRestrictions) {
        ext.push_back(1);
        ext.push_back(restrictions);
    }
    // Written last, because this size includes the size field and the optional parts; with all
    // three flags set it is 6 + 1 + 6 + 2 = 15.
    writeSyncsafe32(ext.data(), static_cast<std::uint32_t>(ext.size()));
    return ext;
}

std::vector<std::uint8_t> tagHeaderBytes(std::uint8_t version, std::uint8_t flags,
                                         std::uint32_t sizeAfterHeader) {
    // The revision is 0, and the syncsafe size excludes these ten bytes.
    std::vector<std::uint8_t> header{'I', 'D', '3', version, 0, flags, 0, 0, 0, 0};
    writeSyncsafe32(header.data() + 6, sizeAfterHeader);
    return header;
}

}  // namespace vornacle::id3v2::internal
