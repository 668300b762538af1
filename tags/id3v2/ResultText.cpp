/*
 * Maps a result code to a fixed English phrase for its error part. Codes that are no failure give
 * an empty view. The switch looks only at the high byte, so warning bits set beside an error never
 * change the phrase. Each view points at a string literal, so it stays valid for the whole
 * program.
 */
#include "tags/id3v2/ResultText.h"

namespace vornacle::id3v2 {

std::string_view resultText(Result code) {
    // A code that carries warning bits but no error returns here, before any masking.
    if (!result::isError(code)) return "";
    // A failed load or save may carry warning bits beside its error.
    switch (static_cast<Result>(code & 0xFF00)) {
        case result::kOpenError:
            return "the file is missing, cannot be opened, or another save holds it";
        case result::kReadOnly:
            return "the file is read-only";
        case result::kReadError:
            return "the file could not be read";
        case result::kWriteError:
            return "the file could not be written";
        case result::kIoError:
            return "input/output error";
        case result::kOffsetBeyondEnd:
            return "the tag offset lies beyond the end of the file";
        case result::kNoTag:
            return "no ID3v2 tag";
        case result::kUnsupportedVersion:
            return "only ID3v2.3 and ID3v2.4 tags are supported";
        case result::kBadRevision:
            return "only revision 0 can be written";
        case result::kFileTooShort:
            return "the file is shorter than its tag says";
        case result::kBadFrameId:
            return "a frame has an invalid ID";
        case result::kTagTooLarge:
            return "the tag would be larger than 256 MB";
        case result::kNoSpace:
            return "No space left on device for the rewritten file";
        case result::kFolderNotWritable:
            return "the folder is not writable, and a tag that grows needs a new file there";
        case result::kEncryptionRequest:
            return "an encrypted frame cannot be packed, unpacked, encrypted or decrypted";
        case result::kGroupingRequest:
            return "a frame's grouping cannot be added or removed";
        case result::kEncryptedDataLength:
            return "the plain size of an encrypted frame is unknown";
        case result::kNoFrames:
            return "the tag has no frames to write";
        case result::kCorruptTag:
            return "the tag is damaged, so it is not saved";
        // Reached by any error byte that matches none of the constants above.
        default:
            return "unknown error";
    }
}

}  // namespace vornacle::id3v2
