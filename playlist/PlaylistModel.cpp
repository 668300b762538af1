/*
 * Holds the playlist rows in one vector and publishes them to Qt views through
 * QAbstractTableModel. Every change is wrapped in the matching begin/end calls or a dataChanged
 * signal, so views stay in step. The two setters change one row's markers and signal only when the
 * value differs. Beside the rows, the model keeps the paths of playlists that must not be
 * overwritten, compared in absolute, cleaned form.
 */
#include "playlist/PlaylistModel.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <iterator>

#include "playlist/NativePath.h"

namespace vornacle {
namespace {

// Relative paths resolve against the current directory, so "list.m3u" and "./list.m3u" compare
// equal from there.
QString comparablePath(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace

PlaylistModel::PlaylistModel(QObject* parent) : QAbstractTableModel(parent) {}

void PlaylistModel::append(PlaylistEntry entry) {
    const int row = count();
    beginInsertRows({}, row, row);
    entries_.push_back(std::move(entry));
    endInsertRows();
}

void PlaylistModel::append(std::vector<PlaylistEntry> entries) {
    if (entries.empty()) return;
    const int first = count();
    beginInsertRows({}, first, first + static_cast<int>(entries.size()) - 1);
    // Moving the whole vector into an empty model avoids moving element by element; one insertion
    // notification covers all the new rows.
    if (entries_.empty()) {
        entries_ = std::move(entries);
    } else {
        entries_.insert(entries_.end(), std::make_move_iterator(entries.begin()),
                        std::make_move_iterator(entries.end()));
    }
    endInsertRows();
}

void PlaylistModel::remove(int row, int count) {
    const int first = std::max(row, 0);
    // The range is clamped to the end: remove(8, 5) on 10 rows gives first 8 and last 9.
    const int last = std::min(row + count, this->count()) - 1;
    if (first > last) return;
    beginRemoveRows({}, first, last);
    entries_.erase(entries_.begin() + first, entries_.begin() + last + 1);
    endRemoveRows();
}

void PlaylistModel::clear() {
    if (entries_.empty()) return;
    // A reset rather than a row removal, so views drop all their per-row state at once.
    beginResetModel();
    entries_.clear();
    endResetModel();
}

void PlaylistModel::setStateIndex(int row, int stateIndex) {
    if (!isRow(row) || entries_[static_cast<std::size_t>(row)].stateIndex == stateIndex) return;
    entries_[static_cast<std::size_t>(row)].stateIndex = stateIndex;
    // The change is announced for the title cell alone and with the state role only, so views need
    // not re-read the text.
    const QModelIndex changed = index(row, kTitleColumn);
    emit dataChanged(changed, changed, {kStateIndexRole});
}

void PlaylistModel::setImageIndex(int row, int imageIndex) {
    if (!isRow(row) || entries_[static_cast<std::size_t>(row)].imageIndex == imageIndex) return;
    entries_[static_cast<std::size_t>(row)].imageIndex = imageIndex;
    const QModelIndex changed = index(row, kTitleColumn);
    emit dataChanged(changed, changed, {kImageIndexRole, Qt::DecorationRole});
}

void PlaylistModel::markNotFullyLoaded(const QString& path) {
    const QString absolute = comparablePath(path);
    // Duplicates are skipped, so marking the same file twice keeps one entry.
    if (!notFullyLoaded_.contains(absolute)) notFullyLoaded_.append(absolute);
}

bool PlaylistModel::mayOverwrite(const QString& path) const {
    return !notFullyLoaded_.contains(comparablePath(path));
}

int PlaylistModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has children.
    return parent.isValid() ? 0 : count();
}

int PlaylistModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant PlaylistModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !isRow(index.row())) return {};
    const PlaylistEntry& entry = entries_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            // The Filename column shows escaped bytes as Latin-1 characters, while kLocationRole
            // gives the exact string that encodes back to the original bytes.
            return index.column() == kTitleColumn ? entry.title : displayNativePath(entry.location);
        case kLocationRole:
            return entry.location;
        case kImageIndexRole:
            return entry.imageIndex;
        case kStateIndexRole:
            return entry.stateIndex;
        default:
            return {};
    }
}

QVariant PlaylistModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section == kTitleColumn) return QStringLiteral("Title");
    if (section == kFilenameColumn) return QStringLiteral("Filename");
    return {};
}

bool PlaylistModel::removeRows(int row, int count, const QModelIndex& parent) {
    // Unlike remove, removeRows refuses partly out-of-range requests and returns false instead of
    // clamping.
    if (parent.isValid() || count <= 0 || row < 0 || row + count > this->count()) return false;
    remove(row, count);
    return true;
}

}  // namespace vornacle
