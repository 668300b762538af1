/*
 * Builds the playlist window and ties it to the rest of the program. The constructor lays out the
 * caption and list, creates the playback engine over the main window and this window, and
 * publishes it in the main window's peers. It then loads the skin, starts the audio library, loads
 * the default playlist, restores the volume and adds the command-line file, in that order. The
 * list shows the playlist model: double-clicks start the engine on the selected row, and row
 * changes and loaded files refresh the caption. The PlaylistRows methods give the engine its row
 * access; selectRow, title, location and focusRow ignore out-of-range rows or return empty text.
 */
#include "TForm2.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "PlaylistRowDelegate.h"
#include "TForm1.h"
#include "Tid32.h"
#include "audio/PlaybackEngine.h"
#include "audio/bass/bass.h"
#include "platform/ErrorBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "playlist/LoadPlaylistFile.h"
#include "playlist/PlaylistCaption.h"
#include "playlist/PlaylistFileError.h"
#include "skin/LoadSkin.h"
#include "skin/controls/SkinnedSlider.h"

namespace {
constexpr int kOpenAnimationMs = 400;

bool isCommandLineExtension(const QString& path) {
    static const QStringList kExtensions = {QStringLiteral(".mp1"), QStringLiteral(".mp2"),
                                            QStringLiteral(".mp3"), QStringLiteral(".xm"),
                                            QStringLiteral(".it"),  QStringLiteral(".s3m"),
                                            QStringLiteral(".mod"), QStringLiteral(".mtm"),
                                            QStringLiteral(".ogg"), QStringLiteral(".wav")};
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && kExtensions.contains(path.mid(dot).trimmed().toLower());
}
}  // namespace

TForm2::TForm2(TForm1& form1, Tid32& id32, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), form1_(form1), id32_(id32) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Vornacle PlayList"));
    resize(236, 267);
    setMinimumSize(40, 30);
    createLayout();
    engine_ = std::make_unique<PlaybackEngine>(form1_, *this);
    // The equalizer hooks stay empty; track info goes to the tag window and error messages open a
    // box over this window.
    engine_->setHooks(
        {.equalizerOn = {},
         .applyEqualizer = {},
         .readTrackInfo = [this](const QString& file) { id32_.readTrackInfo(file); },
         .errorBox = [this](const QString& message) { vornacle::showErrorBox(message, this); }});
    // Set before the remaining start-up steps, any of which may reach the engine through the main
    // window's peers.
    form1_.peers().engine = engine_.get();

    vornacle::loadSkin(form1_, form1_.skinName());
    // Where the desktop leaves the place to us, open just below the main window.
    move(form1_.x(), form1_.y() + form1_.height());
    startAudio();
    loadDefaultPlaylist();
    // Volume from the settings, 0 when the key is absent, restored once audio is started and the
    // playlist is loaded.
    form1_.SliderVol()->setValue(vornacle::settings::readInteger(QStringLiteral("Volume"), 0));
    // Runs after the default playlist, so the command-line file is appended at the end and
    // numbered after the loaded entries.
    addCommandLineFile();
}

TForm2::~TForm2() = default;

void TForm2::createLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel2_ = new QLabel(QStringLiteral("Playlist"), this);
    Panel2_->setObjectName(QStringLiteral("Panel2"));
    Panel2_->setFixedHeight(17);
    Panel2_->setStyleSheet(
        QStringLiteral("background: black; color: red; font-weight: bold; padding-left: 4px;"));
    layout->addWidget(Panel2_);

    listview1_ = new QTreeView(this);
    listview1_->setObjectName(QStringLiteral("listview1"));
    listview1_->setModel(&model_);
    listview1_->setItemDelegate(new PlaylistRowDelegate(listview1_));
    listview1_->setHeaderHidden(true);
    listview1_->setRootIsDecorated(false);
    listview1_->setUniformRowHeights(true);
    listview1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listview1_->setColumnHidden(vornacle::PlaylistModel::kFilenameColumn, true);
    listview1_->setFrameShape(QFrame::NoFrame);
    // scrollBy adds pixels straight to the scroll bar value, which counts pixels only in this
    // mode.
    listview1_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    listview1_->setToolTip(QStringLiteral("DoubleClick the song to play"));
    listview1_->setStyleSheet(
        QStringLiteral("QTreeView { background: black; color: #00c000; font-weight: bold; }"));
    layout->addWidget(listview1_, 1);

    connect(listview1_, &QTreeView::doubleClicked, this, [this] { engine_->playSelectedRow(); });
    connect(listview1_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { refreshCaption(); });
    connect(&model_, &vornacle::PlaylistModel::fileLoaded, this, [this] { refreshCaption(); });
}

void TForm2::startAudio() {
    // Configuration has to be set before BASS_Init, which opens the default device (-1) at 44100
    // Hz.
    BASS_SetConfig(BASS_CONFIG_MAXVOL, 200);
    BASS_SetConfig(BASS_CONFIG_FLOATDSP, 1);
    audioStarted_ = BASS_Init(-1, 44100, 0, nullptr, nullptr);
    // A failed start only shows a box; start-up continues and audioStarted() reports false.
    if (!audioStarted_)
        vornacle::showErrorBox(QStringLiteral("Can't initialize digital sound system"), this);
}

// A missing default playlist leaves the list empty; start-up goes on.
void TForm2::loadDefaultPlaylist() {
    try {
        vornacle::loadPlaylistFile(vornacle::programFolder() + QStringLiteral("playlist.m3u"),
                                   model_);
    } catch (const vornacle::PlaylistFileError&) {
        // Refreshes here so the caption still matches the list after a failed load.
        refreshCaption();
    }
}

void TForm2::addCommandLineFile() {
    const QString file = form1_.commandLineFile();
    // Empty names and names that are not regular files leave the command-line file in place.
    if (file.isEmpty() || !QFileInfo(file).isFile()) return;
    if (isCommandLineExtension(file)) appendTrack(file);
    // Cleared once an existing file was looked at, whether or not its extension let it be
    // appended.
    form1_.clearCommandLineFile();
}

void TForm2::appendTrack(const QString& path) {
    // Fills the tag window's fields, which are read back just below; an untagged "song.mp3" added
    // as the third entry gets Artist "song" and an empty Title, giving "3. song - ".
    id32_.readTrackInfo(path);
    vornacle::PlaylistEntry entry;
    entry.title =
        QStringLiteral("%1. %2 - %3").arg(model_.count() + 1).arg(id32_.artist(), id32_.title());
    entry.location = QFileInfo(path).absoluteFilePath();
    model_.append(std::move(entry));
}

void TForm2::toggleShown() {
    if (isVisible()) {
        hide();
        return;
    }
    // Open from the centre outwards, then stand at the full size.
    const QRect full = geometry();
    auto* animation = new QPropertyAnimation(this, "geometry", this);
    animation->setDuration(kOpenAnimationMs);
    animation->setStartValue(QRect(full.center(), QSize(1, 1)));
    animation->setEndValue(full);
    show();
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QString TForm2::captionText() const { return Panel2_->text(); }

// ---- PlaylistRows -------------------------------------------------------------

int TForm2::rowCount() const { return model_.count(); }

int TForm2::selectedRow() const {
    const QModelIndex current = listview1_->selectionModel()->currentIndex();
    // Returns -1 when there is no current index or the current row is not selected, for example
    // after the selection was cleared while the current index stayed.
    if (!current.isValid() || !listview1_->selectionModel()->isRowSelected(current.row()))
        return -1;
    return current.row();
}

void TForm2::selectRow(int row) {
    if (row < 0 || row >= model_.count()) return;
    // Makes the row current and selects the whole row alone; a change of current row fires
    // currentRowChanged and so refreshes the caption.
    listview1_->selectionModel()->setCurrentIndex(
        model_.index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString TForm2::title(int row) const {
    return row >= 0 && row < model_.count() ? model_.Entry(row).title : QString();
}

QString TForm2::location(int row) const {
    return row >= 0 && row < model_.count() ? model_.Entry(row).location : QString();
}

void TForm2::setMarker(int row, int stateIndex) { model_.setStateIndex(row, stateIndex); }

void TForm2::scrollBy(int pixels) {
    QScrollBar* bar = listview1_->verticalScrollBar();
    // No range check: QScrollBar clamps the new value to its range.
    bar->setValue(bar->value() + pixels);
}

void TForm2::focusRow(int row) {
    // Only brings the row into view; selection and current row are unchanged.
    if (row >= 0 && row < model_.count()) listview1_->scrollTo(model_.index(row, 0));
}

void TForm2::refreshCaption() {
    // The caption is built from the selected row (-1 when none) and the entry count.
    Panel2_->setText(vornacle::playlistCaption(selectedRow(), model_.count()));
}
