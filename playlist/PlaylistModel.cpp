#include "playlist/PlaylistModel.h"

#include <algorithm>
#include <iterator>

namespace vornacle {

PlaylistModel::PlaylistModel(QObject* parent) : QAbstractTableModel(parent) {}

void PlaylistModel::Append(PlaylistEntry entry) {
    const int row = Count();
    beginInsertRows({}, row, row);
    entries_.push_back(std::move(entry));
    endInsertRows();
}

void PlaylistModel::Append(std::vector<PlaylistEntry> entries) {
    if (entries.empty()) return;
    const int first = Count();
    beginInsertRows({}, first, first + static_cast<int>(entries.size()) - 1);
    if (entries_.empty()) {
        entries_ = std::move(entries);
    } else {
        entries_.insert(entries_.end(), std::make_move_iterator(entries.begin()),
                        std::make_move_iterator(entries.end()));
    }
    endInsertRows();
}

void PlaylistModel::Remove(int row, int count) {
    const int first = std::max(row, 0);
    const int last = std::min(row + count, Count()) - 1;
    if (first > last) return;
    beginRemoveRows({}, first, last);
    entries_.erase(entries_.begin() + first, entries_.begin() + last + 1);
    endRemoveRows();
}

void PlaylistModel::Clear() {
    if (entries_.empty()) return;
    beginResetModel();
    entries_.clear();
    endResetModel();
}

void PlaylistModel::SetStateIndex(int row, int state_index) {
    if (!IsRow(row) || entries_[static_cast<std::size_t>(row)].state_index == state_index) return;
    entries_[static_cast<std::size_t>(row)].state_index = state_index;
    const QModelIndex changed = index(row, kTitleColumn);
    emit dataChanged(changed, changed, {kStateIndexRole});
}

void PlaylistModel::SetImageIndex(int row, int image_index) {
    if (!IsRow(row) || entries_[static_cast<std::size_t>(row)].image_index == image_index) return;
    entries_[static_cast<std::size_t>(row)].image_index = image_index;
    const QModelIndex changed = index(row, kTitleColumn);
    emit dataChanged(changed, changed, {kImageIndexRole, Qt::DecorationRole});
}

int PlaylistModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count();
}

int PlaylistModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant PlaylistModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !IsRow(index.row())) return {};
    const PlaylistEntry& entry = entries_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return index.column() == kTitleColumn ? entry.title : entry.location;
        case kLocationRole:
            return entry.location;
        case kImageIndexRole:
            return entry.image_index;
        case kStateIndexRole:
            return entry.state_index;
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
    if (parent.isValid() || count <= 0 || row < 0 || row + count > Count()) return false;
    Remove(row, count);
    return true;
}

}  // namespace vornacle
