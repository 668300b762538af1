// Feeds arbitrary bytes to the M3U reader and writes the entries back as the
// save does: nothing may crash, the written file must read back complete to
// the very same entries, and writing those again must give the same bytes.
// Any byte string must also survive the file-name mapping unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "playlist/FormatPlaylist.h"
#include "playlist/NativePath.h"
#include "playlist/ParsePlaylist.h"

namespace {

using vornacle::PlaylistEntry;

// The length the save writes for files it cannot measure; files are not
// measured here.
constexpr double kUnknownSeconds = -1;

QByteArray written(const std::vector<PlaylistEntry>& entries) {
    QByteArray bytes = vornacle::kM3uHeader;
    for (const PlaylistEntry& entry : entries) {
        if (vornacle::canWriteEntry(entry)) {
            bytes += vornacle::formatPlaylistEntry(entry, kUnknownSeconds);
        }
    }
    return bytes;
}

// Names the first entry that changed on stderr before the fuzzer stops.
bool sameEntries(const std::vector<PlaylistEntry>& a, const std::vector<PlaylistEntry>& b) {
    if (a.size() != b.size()) {
        std::fprintf(stderr, "%zu entries read back as %zu\n", a.size(), b.size());
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].title != b[i].title || a[i].location != b[i].location ||
            a[i].latin1Title != b[i].latin1Title) {
            std::fprintf(stderr, "entry %zu: [%s] [%s] read back as [%s] [%s]\n", i,
                         a[i].title.toUtf8().toHex(' ').constData(),
                         a[i].location.toUtf8().toHex(' ').constData(),
                         b[i].title.toUtf8().toHex(' ').constData(),
                         b[i].location.toUtf8().toHex(' ').constData());
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    if (vornacle::encodeNativePath(vornacle::decodeNativePath(input)) != input) std::abort();

    const vornacle::ParsedPlaylist first = vornacle::parsePlaylist(input);
    const QByteArray saved = written(first.entries);
    const vornacle::ParsedPlaylist second = vornacle::parsePlaylist(saved);
    if (!second.complete) std::abort();
    if (!sameEntries(first.entries, second.entries)) std::abort();
    if (written(second.entries) != saved) std::abort();
    return 0;
}
