#include "playlist/LoadPlaylistFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <thread>

#include "playlist/NormalizeEntryLocation.h"
#include "playlist/PlaylistFileError.h"
#include "playlist/PlaylistModel.h"

namespace vornacle {
namespace {

// A playlist larger than this is not a playlist; refuse it instead of filling
// memory with it.
constexpr qint64 kMaxPlaylistBytes = 512ll * 1024 * 1024;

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

QString titleOf(QByteArrayView line) {
    const qsizetype comma = line.indexOf(',');
    return QString::fromUtf8(comma < 0 ? line : line.sliced(comma + 1));
}

}  // namespace

std::vector<PlaylistEntry> parsePlaylist(const QByteArray& text) {
    std::vector<QString> titles;
    std::vector<QByteArrayView> location_lines;
    const QByteArrayView all(text);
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

    // Only locations that pair with a title become entries.
    const std::size_t count = std::min(titles.size(), location_lines.size());
    location_lines.resize(count);
    std::vector<QString> locations = normalizeLocations(location_lines);
    std::vector<PlaylistEntry> entries(count);
    for (std::size_t i = 0; i < count; ++i) {
        entries[i].title = std::move(titles[i]);
        entries[i].location = std::move(locations[i]);
    }
    return entries;
}

int loadPlaylistFile(const QString& path, PlaylistModel& model) {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        throw PlaylistFileError("Can't open the playlist file " + path.toStdString());
    }
    if (file.size() > kMaxPlaylistBytes) {
        throw PlaylistFileError("The playlist file " + path.toStdString() + " is too large");
    }
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw PlaylistFileError("Can't read the playlist file " + path.toStdString());
    }
    std::vector<PlaylistEntry> entries = parsePlaylist(text);
    const int appended = static_cast<int>(entries.size());
    model.append(std::move(entries));
    model.notifyFileLoaded(appended);
    return appended;
}

}  // namespace vornacle
