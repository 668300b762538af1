/*
 * Wraps zlib for the compression and decompression of frame bodies and for CRC-32. zlibDeflate and
 * zlibInflate each drive one z_stream in a loop that grows the output vector when it fills, then
 * end the stream. Any zlib failure comes back as an empty optional.
 */
#include "tags/id3v2/internal/ZlibCodec.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace vornacle::id3v2::internal {

int deflateLevel(std::uint8_t levelIndex) {
    // Indexes above 3 are clamped to 3, which is level 9.
    static constexpr int kLevels[] = {0, 1, Z_DEFAULT_COMPRESSION, 9};
    return kLevels[std::min<std::uint8_t>(levelIndex, 3)];
}

namespace {
std::size_t roundUp256(std::size_t n) { return (n + 255) / 256 * 256; }
}  // namespace

std::optional<std::vector<std::uint8_t>> zlibDeflate(std::span<const std::uint8_t> plain,
                                                     std::uint8_t levelIndex) {
    // zlib takes input lengths as uInt.
    if (plain.size() > UINT_MAX) return std::nullopt;
    z_stream stream{};
    if (deflateInit(&stream, deflateLevel(levelIndex)) != Z_OK) return std::nullopt;
    // Room for incompressible input up front; grows by 256 bytes if ever short.
    std::vector<std::uint8_t> out(roundUp256(plain.size() + plain.size() / 10 + 12));
    stream.next_in = const_cast<Bytef*>(plain.data());
    stream.avail_in = static_cast<uInt>(plain.size());
    int status = Z_OK;
    // Z_BUF_ERROR keeps the loop going, and the next pass grows the buffer by 256 bytes once it is
    // full.
    while (status == Z_OK || status == Z_BUF_ERROR) {
        if (stream.total_out == out.size()) out.resize(out.size() + 256);
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        status = deflate(&stream, Z_FINISH);
    }
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

std::optional<std::vector<std::uint8_t>> zlibInflate(std::span<const std::uint8_t> packed,
                                                     std::size_t maxSize) {
    if (packed.size() > UINT_MAX) return std::nullopt;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    // The growth step is the packed size rounded up to 256, with 256 at least: 300 packed bytes
    // give steps of 512.
    const std::size_t step = std::max<std::size_t>(roundUp256(packed.size()), 256);
    // The room for one byte beyond maxSize lets output that overruns the limit show up.
    std::vector<std::uint8_t> out(std::min(step, maxSize + 1));
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.total_out == out.size()) {
            // The buffer already holds more than maxSize bytes, so the stream is too large and
            // inflating stops.
            if (out.size() > maxSize) break;
            out.resize(std::min(out.size() + step, maxSize + 1));
        }
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
        // With room still left, Z_BUF_ERROR means the input ran out before the stream ended.
        if (status == Z_BUF_ERROR && stream.avail_out != 0) break;  // input ran out
        if (status == Z_BUF_ERROR) status = Z_OK;
    }
    // Only a complete stream that fits within maxSize is returned.
    const bool ok = status == Z_STREAM_END && stream.total_out <= maxSize;
    out.resize(stream.total_out);
    inflateEnd(&stream);
    if (!ok) return std::nullopt;
    return out;
}

std::uint32_t updateCrc32(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        // crc32 takes its length as uInt, so longer spans are fed in chunks of at most UINT_MAX
        // bytes.
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(bytes.size(), UINT_MAX));
        crc = static_cast<std::uint32_t>(crc32(crc, bytes.data(), chunk));
        bytes = bytes.subspan(chunk);
    }
    return crc;
}

}  // namespace vornacle::id3v2::internal
