#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "playlist/PlaylistEntry.h"

namespace vornacle {

// The playlist: rows of title, location, image index and state index, shown
// as the two columns "Title" and "Filename". Rows are only appended at the end
// or removed; their order never changes otherwise. Appending many rows is one
// insertion, so a view with uniform row heights takes 100,000 rows at once.
// User-interface thread only.
class PlaylistModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { kTitleColumn = 0, kFilenameColumn = 1, kColumnCount = 2 };
    enum Role {
        kLocationRole = Qt::UserRole + 1,
        kImageIndexRole,
        kStateIndexRole,
    };

    explicit PlaylistModel(QObject* parent = nullptr);

    int Count() const { return static_cast<int>(entries_.size()); }
    const PlaylistEntry& Entry(int row) const { return entries_.at(static_cast<std::size_t>(row)); }
    const std::vector<PlaylistEntry>& Entries() const { return entries_; }

    void Append(PlaylistEntry entry);
    void Append(std::vector<PlaylistEntry> entries);
    // Removes count rows from row on; out-of-range parts are ignored.
    void Remove(int row, int count = 1);
    void Clear();

    void SetStateIndex(int row, int state_index);
    void SetImageIndex(int row, int image_index);

    // Emitted by LoadPlaylistFile after a file was read, also when it added
    // nothing: the playlist window refreshes its caption then.
    void NotifyFileLoaded(int appended) { emit fileLoaded(appended); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

signals:
    void fileLoaded(int appended);

private:
    bool IsRow(int row) const { return row >= 0 && row < Count(); }

    std::vector<PlaylistEntry> entries_;
};

}  // namespace vornacle
