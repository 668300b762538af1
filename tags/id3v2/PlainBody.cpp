/*
 * Produces a frame's plain body in a copy by undoing unsynchronisation and then compression as
 * state() records. An encrypted body stops with kEncrypted, and a body that fails to inflate or is
 * empty gives kEmptyData.
 */
#include "tags/id3v2/internal/PlainBody.h"

#include "tags/id3v2/internal/Unsynchronisation.h"
#include "tags/id3v2/internal/ZlibCodec.h"

namespace vornacle::id3v2::internal {

Result plainBody(const Frame& frame, std::vector<std::uint8_t>& body) {
    body = frame.data();
    if (frame.state() & frameflag::kUnsync) resync(body);
    if (frame.state() & frameflag::kEncryption) return result::kEncrypted;
    if (frame.state() & frameflag::kCompression) {
        auto plain = zlibInflate(body, kMaxInflatedSize);
        if (!plain) return result::kEmptyData;
        body = std::move(*plain);
    }
    return body.empty() ? result::kEmptyData : result::kOk;
}

}  // namespace vornacle::id3v2::internal
