/*
 * Builds raw ID3v2 test bytes and moves them to and from disk. Small encoders for text, zeros, and
 * syncsafe or big-endian sizes feed Concat, which TagBytes, FrameV3 and FrameV4 use to place a
 * header ahead of its content. TextBody calls the library's own encodeText, so frame bodies hold
 * exactly what the codec produces. AudioData fills the rest of a file with bytes in which no tag
 * header can be found.
 */
#include "tests/tags/TagFixtures.h"

#include <fstream>
#include <stdexcept>

#include "tags/id3v2/TextCodec.h"

namespace tagtest {

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // The stream's state covers both a failed open and a short write, so this one check reports
    // either.
    if (!out) throw std::runtime_error("cannot write " + path);
}

Bytes ReadFile(const std::string& path) {
    // One read of the whole file: byte-wise iterators are slow under the sanitizers.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // With ios::ate, tellg gives the file length. If the open failed, the size is zero, the read
    // below does nothing and an empty vector comes back.
    Bytes bytes(in ? static_cast<std::size_t>(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }
Bytes Zeros(std::size_t count) { return Bytes(count, 0); }

// Seven bits go in each byte, highest group first, so no byte has its top bit set and bits above
// 28 are dropped. For example, 200 gives {0, 0, 1, 0x48}.
Bytes Syncsafe(std::uint32_t v) {
    return {static_cast<std::uint8_t>((v >> 21) & 0x7F),
            static_cast<std::uint8_t>((v >> 14) & 0x7F), static_cast<std::uint8_t>((v >> 7) & 0x7F),
            static_cast<std::uint8_t>(v & 0x7F)};
}

Bytes BigEndian(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

// The header order is "ID3", major, revision, flags. The size counts only the content, not the ten
// header bytes.
Bytes TagBytes(std::uint8_t major, std::uint8_t flags, const Bytes& content,
               std::uint8_t revision) {
    return Concat({Text("ID3"),
                   {major, revision, flags},
                   Syncsafe(static_cast<std::uint32_t>(content.size())),
                   content});
}

// The size counts extra plus body, and the extra bytes sit between the two flag bytes and the
// body.
Bytes FrameV3(std::string_view id, const Bytes& body, std::uint8_t status, std::uint8_t format,
              const Bytes& extra) {
    return Concat({Text(id),
                   BigEndian(static_cast<std::uint32_t>(extra.size() + body.size())),
                   {status, format},
                   extra,
                   body});
}

// This is the same layout as FrameV3, but the size is syncsafe, so sizes of 128 or more differ:
// 200 is {0,0,1,0x48} here and {0,0,0,0xC8} there.
Bytes FrameV4(std::string_view id, const Bytes& body, std::uint8_t status, std::uint8_t format,
              const Bytes& extra) {
    return Concat({Text(id),
                   Syncsafe(static_cast<std::uint32_t>(extra.size() + body.size())),
                   {status, format},
                   extra,
                   body});
}

// The text is given as Latin-1 and encoded in the chosen encoding, after the encoding byte.
Bytes TextBody(std::uint8_t encoding, std::string_view latin1) {
    return Concat({{encoding}, vornacle::id3v2::encodeText(latin1, encoding, false)});
}

Bytes AudioData(std::size_t size) {
    Bytes out(size);
    // A fixed seed makes every call with the same size return the same bytes, so test files are
    // reproducible.
    std::uint32_t state = 12345;
    for (auto& b : out) {
        state = state * 1103515245u + 12345u;
        // Setting the top bit keeps every byte at 0x80 or above, so the audio can never contain an
        // "ID3" header.
        b = static_cast<std::uint8_t>(0x80 | (state >> 24));  // never 'I', never 0
    }
    return out;
}

}  // namespace tagtest
