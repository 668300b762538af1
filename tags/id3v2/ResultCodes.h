#pragma once

// 16-bit result codes of the tag library. The high byte carries an error (the
// operation stopped); the low byte carries either a warning bit set (load and
// save, combinable with OR) or, for the text and comment operations, one of the
// small outcome values below. A code of 256 or more is a failure.

#include <cstdint>

namespace vornacle::id3v2 {

using TResult = std::uint16_t;

namespace result {

inline constexpr TResult kOk = 0;

// Outcomes of GetText / SetText / GetComment / SetComment / DecodeText.
inline constexpr TResult kFrameNotFound = 1;
inline constexpr TResult kEmptyData = 2;           // or decoding started beyond the data
inline constexpr TResult kNotTextFrameId = 3;      // not 4 chars, not a T frame, or TXXX
inline constexpr TResult kNotRepresentable = 4;    // a character beyond 8 bits
inline constexpr TResult kBadEncoding = 5;         // encoding byte other than 0..3
inline constexpr TResult kBadCommentEncoding = 6;  // comment encoding 4 or more
inline constexpr TResult kBadLanguage = 7;         // comment language character below 32
inline constexpr TResult kControlCharacter = 8;    // invalid control character in the text
inline constexpr TResult kEncrypted = 9;
inline constexpr TResult kFrameDeleted = 255;  // new text was empty

// Warning bits of LoadFromFile / SaveToFile (low byte, combinable).
inline constexpr TResult kWarnPaddingMismatch = 4;  // v3 extended header padding differs
inline constexpr TResult kWarnForcedChange = 8;     // ForceChanges dropped or changed a request
inline constexpr TResult kWarnRevision = 16;        // non-zero revision accepted
inline constexpr TResult kWarnExtendedFlags = 64;   // undefined extended-header flags
inline constexpr TResult kWarnHeaderFlags = 128;    // undefined header flags

// Errors (high byte).
inline constexpr TResult kOpenError = 256;  // file missing or cannot be opened
inline constexpr TResult kReadOnly = 512;   // file is read-only (save)
inline constexpr TResult kReadError = 768;
inline constexpr TResult kWriteError = 1024;
inline constexpr TResult kIoError = 1280;
inline constexpr TResult kOffsetBeyondEnd = 2048;
inline constexpr TResult kNoTag = 4096;
inline constexpr TResult kUnsupportedVersion = 4352;
inline constexpr TResult kBadRevision = 4608;   // save with a revision other than 0
inline constexpr TResult kFileTooShort = 8192;  // file shorter than the tag size says
inline constexpr TResult kBadFrameId = 8448;
inline constexpr TResult kTagTooLarge = 8704;
inline constexpr TResult kEncryptionRequest = 49152;
inline constexpr TResult kGroupingRequest = 49408;
inline constexpr TResult kEncryptedDataLength = 49664;
inline constexpr TResult kNoFrames = 64768;
inline constexpr TResult kCorruptTag = 65024;  // on save: the last load failed

inline constexpr bool IsError(TResult code) { return code >= 256; }

}  // namespace result
}  // namespace vornacle::id3v2
