#pragma once
// The playlist window: the list of entries and its caption. It is the engine's
// view of the playlist (PlaylistRows) and adds the tracks the user brings.

#include <QWidget>

#include "audio/PlaylistRows.h"
#include "playlist/PlaylistModel.h"

class QLabel;
class QTreeView;

namespace vornacle {

class PlaylistWindow : public QWidget, public PlaylistRows {
    Q_OBJECT
public:
    explicit PlaylistWindow(QWidget* parent = nullptr);
    ~PlaylistWindow() override;

    PlaylistModel& model() { return model_; }
    QTreeView* trackList() const { return trackList_; }
    QString captionText() const;

    // Loads playlist.m3u of the program folder; a missing or unreadable one
    // leaves the list empty.
    void loadDefaultPlaylist();
    // Appends one local file as an entry titled "position. artist - title".
    void appendTrack(const QString& path);
    // The file named on the command line: appended when it is a file of a
    // type the player plays.
    void appendCommandLineFile(const QString& path);

    // PlaylistRows
    int rowCount() const override;
    int selectedRow() const override;
    void selectRow(int row) override;
    QString title(int row) const override;
    QString location(int row) const override;
    void setPlayingRow(int row) override;
    void clearPlayingRow(int row) override;
    void scrollBy(int pixels) override;
    void focusRow(int row) override;
    void refreshCaption() override;

public slots:
    // Shows the window growing from its centre, or hides it (playlist button).
    void toggleShown();

signals:
    // A row was double-clicked: it should play.
    void rowActivated();

private:
    void createLayout();

    PlaylistModel model_;
    QLabel* titlePanel_ = nullptr;
    QTreeView* trackList_ = nullptr;
};

}  // namespace vornacle
