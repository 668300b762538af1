// The frame passes of a save: each frame's body is brought to the state its
// requested flags ask for, in the order compression, encryption (never done,
// only checked), unsynchronisation, grouping (only checked).

#include "tags/id3v2/internal/PlainBody.h"
#include "tags/id3v2/internal/TagSaver.h"
#include "tags/id3v2/internal/Unsynchronisation.h"

namespace vornacle::id3v2 {

// Either fails with the given code or, under forceChanges, drops the request by copying the bit
// from the current state into flags, so later passes see no difference for it. For example, flags
// 0x0008 with state 0 become flags 0 and the body stays untouched.
Result TagSaver::refuseOrForce(Frame& frame, FrameFlags bit, Result failure) {
    if (!tag_.forceChanges_) return failure;
    frame.setFlags(static_cast<FrameFlags>((frame.flags() & ~bit) | (frame.state() & bit)));
    warnings_ |= result::kWarnForcedChange;
    return result::kOk;
}

Result TagSaver::prepareFrames() {
    FrameList& frames = tag_.frames_;
    // Whole-tag unsynchronisation and per-frame requests go together.
    bool anyUnsync = false;
    // One frame asking for unsync puts the whole tag under it, and then every frame is asked for
    // it, so the tag header and its frames agree.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        anyUnsync = anyUnsync || (frames.at(i).flags() & frameflag::kUnsync);
    }
    if (anyUnsync) tag_.flags_ |= tagflag::kUnsync;
    if (tag_.flags_ & tagflag::kUnsync) {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            Frame& frame = frames.at(i);
            if (!(frame.flags() & frameflag::kUnsync))
                frame.setFlags(frame.flags() | frameflag::kUnsync);
        }
    }
    // Each step runs only while the earlier ones returned kOk; unsyncPass cannot fail, so nothing
    // is taken from it. Unsynchronisation comes after compression so that it escapes the bytes
    // that will actually be written.
    Result code = tidyFrames();
    if (code == result::kOk) code = computeDataLengths();
    if (code == result::kOk) code = compressionPass();
    if (code == result::kOk) code = encryptionPass();
    if (code == result::kOk) unsyncPass();
    if (code == result::kOk) code = groupingPass();
    return code;
}

Result TagSaver::tidyFrames() {
    FrameList& frames = tag_.frames_;
    if (tag_.tidyFrames_) {
        // Walks backwards so that removing frame i does not shift the frames still to be visited.
        for (std::size_t i = frames.size(); i-- > 0;) {
            Frame& frame = frames.at(i);
            if (frame.data().empty()) {
                frames.remove(i);
                continue;
            }
            // A frame asking for compression without a data-length indicator is given one.
            if ((frame.flags() & frameflag::kCompression) &&
                !(frame.flags() & frameflag::kDataLength)) {
                frame.setFlags(frame.flags() | frameflag::kDataLength);
            }
        }
    }
    // Reached with or without tidying, so a tag left with no frames is refused either way.
    return frames.size() == 0 ? result::kNoFrames : result::kOk;
}

Result TagSaver::computeDataLengths() {
    FrameList& frames = tag_.frames_;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Frame& frame = frames.at(i);
        // Only frames that ask for an indicator and have none yet (0 meaning unknown) are
        // measured.
        if (!(frame.flags() & frameflag::kDataLength) || frame.dataLength() != 0) continue;
        std::vector<std::uint8_t> body;
        const Result bodyResult = internal::plainBody(frame, body);
        if (bodyResult == result::kEncrypted) {
            // An encrypted body's plain size cannot be known here.
            if (!tag_.forceChanges_) return result::kEncryptedDataLength;
            frame.setFlags(frame.flags() & ~frameflag::kDataLength);
            frame.setDataLength(0);
            warnings_ |= result::kWarnForcedChange;
            continue;
        }
        // An empty body gives kEmptyData legitimately and ends with indicator 0. Any other
        // failure, such as a compressed body that will not inflate, means the loaded data is
        // corrupt.
        if (bodyResult != result::kOk && !frame.data().empty()) return result::kCorruptTag;
        frame.setDataLength(static_cast<std::uint32_t>(body.size()));
    }
    return result::kOk;
}

Result TagSaver::compressionPass() {
    FrameList& frames = tag_.frames_;
    tag_.report(0, "Applying compression");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Frame& frame = frames.at(i);
        const bool wanted = frame.flags() & frameflag::kCompression;
        if (wanted == bool(frame.state() & frameflag::kCompression)) continue;
        if (frame.state() & frameflag::kEncryption) {
            // An encrypted body cannot be packed or unpacked here.
            const Result code =
                refuseOrForce(frame, frameflag::kCompression, result::kEncryptionRequest);
            if (code != result::kOk) return code;
            continue;
        }
        // compress and decompress refuse an unsynchronised body, so it is resynchronised first;
        // unsyncPass applies unsync again afterwards when it is still wanted.
        if (frame.state() & frameflag::kUnsync) frames.resynchronise(i);
        const TransformResult status =
            wanted ? frames.compress(i, tag_.compressionLevel_) : frames.decompress(i);
        if (status != TransformResult::kDone) {
            // Corrupt compressed data: keep the body exactly as it is.
            const Result code = refuseOrForce(frame, frameflag::kCompression, result::kCorruptTag);
            if (code != result::kOk) return code;
        }
        // Progress runs from 0 to 5 over this pass: with 4 frames, finishing index 1 reports
        // (2*5)/4 = 2.
        tag_.report(static_cast<std::uint8_t>((i + 1) * 5 / frames.size()), "Applying compression");
    }
    return result::kOk;
}

Result TagSaver::encryptionPass() {
    FrameList& frames = tag_.frames_;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Frame& frame = frames.at(i);
        // XOR catches a mismatch in either direction, so a request to encrypt a plain body and a
        // request to decrypt an encrypted one are both refused, since no encryption is done here.
        if ((frame.flags() ^ frame.state()) & frameflag::kEncryption) {
            const Result code =
                refuseOrForce(frame, frameflag::kEncryption, result::kEncryptionRequest);
            if (code != result::kOk) return code;
        }
    }
    return result::kOk;
}

void TagSaver::unsyncPass() {
    FrameList& frames = tag_.frames_;
    // Progress continues from 5 to 10 over this pass.
    tag_.report(5, "Applying unsync");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Frame& frame = frames.at(i);
        const bool wanted = frame.flags() & frameflag::kUnsync;
        if (wanted == bool(frame.state() & frameflag::kUnsync)) continue;
        if (wanted) {
            // The result is not checked; a kFailed from unsynchronise leaves the state as it was.
            frames.unsynchronise(i);
        } else {
            frames.resynchronise(i);
        }
        tag_.report(static_cast<std::uint8_t>(5 + (i + 1) * 5 / frames.size()), "Applying unsync");
    }
}

Result TagSaver::groupingPass() {
    FrameList& frames = tag_.frames_;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Frame& frame = frames.at(i);
        // Grouping is only checked: a frame whose requested grouping differs from its state fails
        // unless the change is forced.
        if ((frame.flags() ^ frame.state()) & frameflag::kGrouping) {
            const Result code =
                refuseOrForce(frame, frameflag::kGrouping, result::kGroupingRequest);
            if (code != result::kOk) return code;
        }
    }
    return result::kOk;
}

}  // namespace vornacle::id3v2
