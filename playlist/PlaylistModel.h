#pragma once

#include <QAbstractTableModel>
#include <QStringList>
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

    int count() const { return static_cast<int>(entries_.size()); }
    const PlaylistEntry& entry(int row) const { return entries_.at(static_cast<std::size_t>(row)); }
    const std::vector<PlaylistEntry>& entries() const { return entries_; }

    void append(PlaylistEntry entry);
    void append(std::vector<PlaylistEntry> entries);
    // Removes count rows from row on; out-of-range parts are ignored.
    void remove(int row, int count = 1);
    void clear();

    void setStateIndex(int row, int stateIndex);
    void setImageIndex(int row, int imageIndex);

    // Playlist files that exist but were read in part or not at all
    // (LoadPlaylistFile marks them): writing the rows over one of them would
    // lose what the player could not read, so the quit-time save asks
    // mayOverwrite first. Paths compare as absolute, cleaned paths.
    void markNotFullyLoaded(const QString& path);
    bool mayOverwrite(const QString& path) const;

    // Emitted by LoadPlaylistFile after a file was read, also when it added
    // nothing: the playlist window refreshes its caption then.
    void notifyFileLoaded(int appended) { emit fileLoaded(appended); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

signals:
    void fileLoaded(int appended);

private:
    bool isRow(int row) const { return row >= 0 && row < count(); }

    std::vector<PlaylistEntry> entries_;
    QStringList notFullyLoaded_;
};

}  // namespace vornacle
