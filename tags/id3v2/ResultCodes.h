#pragma once

// 16-bit result codes of the tag library. The high byte carries an error (the
// operation stopped); the low byte carries either a warning bit set (load and
// save, combinable with OR) or, for the text and comment operations, one of the
// small outcome values below. A code of 256 or more is a failure.

#include <cstdint>

namespace vornacle::id3v2 {

using Result = std::uint16_t;

namespace result {

inline constexpr Result kOk = 0;

// Outcomes of the text and comment operations of a tag and of text decoding.
inline constexpr Result kFrameNotFound = 1;
inline constexpr Result kEmptyData = 2;           // or decoding started beyond the data
inline constexpr Result kNotTextFrameId = 3;      // not 4 chars, not a T frame, or TXXX
inline constexpr Result kNotRepresentable = 4;    // a character beyond 8 bits
inline constexpr Result kBadEncoding = 5;         // encoding byte other than 0..3
inline constexpr Result kBadCommentEncoding = 6;  // comment encoding 4 or more
inline constexpr Result kBadLanguage = 7;         // comment language character below 32
inline constexpr Result kControlCharacter = 8;    // invalid control character in the text
inline constexpr Result kEncrypted = 9;
inline constexpr Result kFrameDeleted = 255;  // new text was empty

// Warning bits of a load or save (low byte, combinable).
inline constexpr Result kWarnPaddingMismatch = 4;  // v3 extended header padding differs
inline constexpr Result kWarnForcedChange = 8;     // forceChanges dropped or changed a request
inline constexpr Result kWarnRevision = 16;        // non-zero revision accepted
inline constexpr Result kWarnExtendedFlags = 64;   // undefined extended-header flags
inline constexpr Result kWarnHeaderFlags = 128;    // undefined header flags

// Errors (high byte).
inline constexpr Result kOpenError = 256;  // file missing or cannot be opened
inline constexpr Result kReadOnly = 512;   // file is read-only (save)
inline constexpr Result kReadError = 768;
inline constexpr Result kWriteError = 1024;
inline constexpr Result kIoError = 1280;
inline constexpr Result kOffsetBeyondEnd = 2048;
inline constexpr Result kNoTag = 4096;
inline constexpr Result kUnsupportedVersion = 4352;
inline constexpr Result kBadRevision = 4608;   // save with a revision other than 0
inline constexpr Result kFileTooShort = 8192;  // file shorter than the tag size says
inline constexpr Result kBadFrameId = 8448;
inline constexpr Result kTagTooLarge = 8704;
// A save that moves the audio writes a new file beside the old one; these
// refuse it before the old file is touched.
inline constexpr Result kNoSpace = 8960;            // no room for the new file (ENOSPC, quota)
inline constexpr Result kFolderNotWritable = 9216;  // the new file cannot be made in the folder
inline constexpr Result kEncryptionRequest = 49152;
inline constexpr Result kGroupingRequest = 49408;
inline constexpr Result kEncryptedDataLength = 49664;
inline constexpr Result kNoFrames = 64768;
inline constexpr Result kCorruptTag = 65024;  // on save: the last load failed

inline constexpr bool isError(Result code) { return code >= 256; }

}  // namespace result
}  // namespace vornacle::id3v2
