#pragma once
// The playlist window: the list of entries, its caption, and the playback
// engine that plays them. Its creation starts the audio library and loads the
// default playlist.

#include <QWidget>
#include <memory>

#include "audio/EngineInterfaces.h"
#include "playlist/PlaylistModel.h"

class PlaybackEngine;
class QLabel;
class QTreeView;
class TForm1;
class Tid32;

class TForm2 : public QWidget, public PlaylistRows {
    Q_OBJECT
public:
    // Loads the skin, starts the audio library, loads the default playlist,
    // restores the volume and appends the file named on the command line.
    TForm2(TForm1& form1, Tid32& id32, QWidget* parent = nullptr);
    ~TForm2() override;

    PlaybackEngine& engine() { return *engine_; }
    vornacle::PlaylistModel& model() { return model_; }
    QTreeView* listview1() const { return listview1_; }
    QString captionText() const;
    bool audioStarted() const { return audioStarted_; }

    // Appends one local file as an entry titled "position. artist - title".
    void appendTrack(const QString& path);
    // Shows the window growing from its centre, or hides it (playlist button).
    void toggleShown();

    // PlaylistRows
    int rowCount() const override;
    int selectedRow() const override;
    void selectRow(int row) override;
    QString title(int row) const override;
    QString location(int row) const override;
    void setMarker(int row, int stateIndex) override;
    void scrollBy(int pixels) override;
    void focusRow(int row) override;
    void refreshCaption() override;

private:
    void createLayout();
    void startAudio();
    void loadDefaultPlaylist();
    void addCommandLineFile();

    TForm1& form1_;
    Tid32& id32_;
    vornacle::PlaylistModel model_;
    std::unique_ptr<PlaybackEngine> engine_;
    QLabel* Panel2_ = nullptr;
    QTreeView* listview1_ = nullptr;
    bool audioStarted_ = false;
};
