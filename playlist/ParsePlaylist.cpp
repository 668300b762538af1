#include "playlist/ParsePlaylist.h"

#include <QDir>
#include <algorithm>
#include <thread>

#include "playlist/DecodePlaylistText.h"
#include "playlist/NativePath.h"
#include "playlist/NormalizeEntryLocation.h"

namespace vornacle {
namespace {

bool startsWithExtinf(QByteArrayView key) {
    static constexpr char kExtinf[] = "#EXTINF:";
    constexpr qsizetype length = sizeof kExtinf - 1;
    if (key.size() < length) return false;
    for (qsizetype i = 0; i < length; ++i) {
        char c = key[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != kExtinf[i]) return false;
    }
    return true;
}

// Normalises the location lines, on several threads for long playlists: each
// line costs a file-system lookup.
std::vector<QString> normalizeLocations(const std::vector<QByteArrayView>& lines) {
    std::vector<QString> locations(lines.size());
    const QString currentFolder = QDir::currentPath();
    auto normalize_range = [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
            locations[i] = normalizeEntryLocationLine(lines[i], currentFolder);
        }
    };
    constexpr std::size_t kLinesPerThread = 4096;
    const std::size_t threads = std::clamp<std::size_t>(
        std::min<std::size_t>(std::thread::hardware_concurrency(), lines.size() / kLinesPerThread),
        1, 4);
    std::vector<std::thread> helpers;
    const std::size_t chunk = (lines.size() + threads - 1) / threads;
    for (std::size_t t = 1; t < threads; ++t) {
        helpers.emplace_back(normalize_range, t * chunk, std::min(lines.size(), (t + 1) * chunk));
    }
    normalize_range(0, std::min(lines.size(), chunk));
    for (auto& helper : helpers) helper.join();
    return locations;
}

struct Title {
    QString text;
    bool latin1 = false;
};

Title titleOf(QByteArrayView line) {
    const qsizetype comma = line.indexOf(',');
    const QByteArrayView title = comma < 0 ? line : line.sliced(comma + 1);
    // Every byte is a Latin-1 character, so the title shows and is written
    // back byte for byte; read as UTF-8 it would turn into U+FFFD.
    if (!isValidUtf8(title)) return {QString::fromLatin1(title), true};
    return {fromValidUtf8(title), false};
}

}  // namespace

ParsedPlaylist parsePlaylist(const QByteArray& raw) {
    const PlaylistText text = decodePlaylistText(raw);
    std::vector<Title> titles;
    std::vector<QByteArrayView> location_lines;
    const QByteArrayView all(text.bytes);
    qsizetype pos = 0;
    while (pos < all.size()) {
        qsizetype end = pos;
        while (end < all.size() && all[end] != '\r' && all[end] != '\n') ++end;
        const QByteArrayView line = all.sliced(pos, end - pos);
        pos = end + 1;
        if (end < all.size() && all[end] == '\r' && pos < all.size() && all[pos] == '\n') ++pos;

        const QByteArrayView key = trimBlanksAndControls(line);
        // Blank lines are skipped: taking them as empty locations would pair every
        // later title with the wrong file.
        if (key.isEmpty()) continue;
        if (key.front() != '#') {
            location_lines.push_back(line);
        } else if (startsWithExtinf(key)) {
            titles.push_back(titleOf(line));
        }
    }

    ParsedPlaylist parsed;
    parsed.complete = text.lossless && titles.size() == location_lines.size();
    // Only locations that pair with a title become entries.
    const std::size_t count = std::min(titles.size(), location_lines.size());
    location_lines.resize(count);
    std::vector<QString> locations = normalizeLocations(location_lines);
    parsed.entries.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        parsed.entries[i].title = std::move(titles[i].text);
        parsed.entries[i].latin1Title = titles[i].latin1;
        parsed.entries[i].location = std::move(locations[i]);
    }
    return parsed;
}

}  // namespace vornacle
