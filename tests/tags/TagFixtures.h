#pragma once

// Test helpers: a temporary folder, whole-file read/write, and builders for
// hand-made tag bytes of both versions.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/TempFolder.h"

namespace tagtest {

using Bytes = std::vector<std::uint8_t>;

using vornacle::test::TempFolder;

void WriteFile(const std::string& path, const Bytes& bytes);
Bytes ReadFile(const std::string& path);

Bytes Concat(std::initializer_list<Bytes> parts);
Bytes Text(std::string_view text);  // the characters as bytes
Bytes Zeros(std::size_t count);
Bytes Syncsafe(std::uint32_t value);
Bytes BigEndian(std::uint32_t value);

// "ID3", version, revision 0 (or given), flags, syncsafe size of `content`.
Bytes TagBytes(std::uint8_t major, std::uint8_t flags, const Bytes& content,
               std::uint8_t revision = 0);
// Frame header (ID, size of extra+body, status, format) followed by the extra
// bytes and the body; version 3 sizes big-endian, version 4 syncsafe.
Bytes FrameV3(std::string_view id, const Bytes& body, std::uint8_t status = 0,
              std::uint8_t format = 0, const Bytes& extra = {});
Bytes FrameV4(std::string_view id, const Bytes& body, std::uint8_t status = 0,
              std::uint8_t format = 0, const Bytes& extra = {});
// Body of a text frame: encoding byte then the encoded text.
Bytes TextBody(std::uint8_t encoding, std::string_view latin1);

// Stand-in for audio data: a recognisable pattern that never contains "ID3".
Bytes AudioData(std::size_t size);

}  // namespace tagtest
