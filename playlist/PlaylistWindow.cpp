/*
 * Builds the frameless playlist window: a fixed-height caption label above a tree view of the
 * owned PlaylistModel. It serves the engine through the PlaylistRows interface, where row indexes
 * are bounds-checked against the model. Tracks enter from the default playlist file, the command
 * line or appendTrack. Selection changes, current-row changes and file loads all run
 * refreshCaption. A double click emits rowActivated without a row, so receivers read selectedRow.
 * createLayout must run before any member that touches titlePanel_ or trackList_, and the
 * constructor ensures this.
 */
#include "playlist/PlaylistWindow.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/ErrorBox.h"
#include "platform/ProgramFolder.h"
#include "playlist/LoadPlaylistFile.h"
#include "playlist/NativePath.h"
#include "playlist/PlaylistCaption.h"
#include "playlist/PlaylistFileError.h"
#include "playlist/PlaylistRowDelegate.h"
#include "tags/TrackInfo.h"

namespace vornacle {
namespace {
constexpr int kOpenAnimationMs = 400;

// Compares only the text from the last dot onwards, trimmed and lower-cased. For "Song.MP3 " that
// gives ".mp3", which matches; a name without a dot gives false.
bool isCommandLineExtension(const QString& path) {
    static const QStringList kExtensions = {QStringLiteral(".mp1"), QStringLiteral(".mp2"),
                                            QStringLiteral(".mp3"), QStringLiteral(".xm"),
                                            QStringLiteral(".it"),  QStringLiteral(".s3m"),
                                            QStringLiteral(".mod"), QStringLiteral(".mtm"),
                                            QStringLiteral(".ogg"), QStringLiteral(".wav")};
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && kExtensions.contains(path.mid(dot).trimmed().toLower());
}
// The playing row's mark in the model; rows without a mark show nothing.
constexpr int kPlayingMark = 5;
// Passed to setStateIndex to clear the playing mark from a row.
constexpr int kNoMark = -1;
}  // namespace

// A top-level frameless window even when given a parent, so it moves and hides independently of
// its parent.
PlaylistWindow::PlaylistWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("playlistWindow"));
    setWindowTitle(QStringLiteral("Vornacle PlayList"));
    resize(236, 267);
    setMinimumSize(40, 30);
    createLayout();
}

PlaylistWindow::~PlaylistWindow() = default;

void PlaylistWindow::createLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    titlePanel_ = new QLabel(QStringLiteral("Playlist"), this);
    titlePanel_->setObjectName(QStringLiteral("titlePanel"));
    titlePanel_->setFixedHeight(17);
    titlePanel_->setStyleSheet(
        QStringLiteral("background: black; color: red; font-weight: bold; padding-left: 4px;"));
    layout->addWidget(titlePanel_);

    trackList_ = new QTreeView(this);
    trackList_->setObjectName(QStringLiteral("trackList"));
    trackList_->setModel(&model_);
    // The delegate is parented to the view, so it is deleted together with it.
    trackList_->setItemDelegate(new PlaylistRowDelegate(trackList_));
    trackList_->setHeaderHidden(true);
    trackList_->setRootIsDecorated(false);
    trackList_->setUniformRowHeights(true);
    trackList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The file name column stays in the model but is not shown; rows show only the remaining
    // columns.
    trackList_->setColumnHidden(PlaylistModel::kFilenameColumn, true);
    trackList_->setFrameShape(QFrame::NoFrame);
    trackList_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    trackList_->setToolTip(QStringLiteral("DoubleClick the song to play"));
    trackList_->setStyleSheet(
        QStringLiteral("QTreeView { background: black; color: #00c000; font-weight: bold; }"));
    layout->addWidget(trackList_, 1);

    // The signal carries no index; the double click has already made the row current and selected
    // it, so selectedRow reports it.
    connect(trackList_, &QTreeView::doubleClicked, this, [this] { emit rowActivated(); });
    // The caption counts the selected row: a click makes a row current before
    // it selects it, so the caption follows the selection itself.
    connect(trackList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { refreshCaption(); });
    // Also needed when the current row moves without the selection changing, since selectedRow
    // depends on both.
    connect(trackList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { refreshCaption(); });
    // A loaded file changes the row count the caption shows.
    connect(&model_, &PlaylistModel::fileLoaded, this, [this] { refreshCaption(); });
}

// A missing default playlist leaves the list empty; start-up goes on.
void PlaylistWindow::loadDefaultPlaylist() {
    const QString path = programFolder() + QStringLiteral("playlist.m3u");
    try {
        // loadPlaylistFile reports failure by throwing PlaylistFileError; any other exception type
        // leaves this method.
        loadPlaylistFile(path, model_);
    } catch (const PlaylistFileError& error) {
        // The error box appears only when model_.mayOverwrite(path) is false. Either way the
        // caption is redrawn for whatever the list now holds.
        if (!model_.mayOverwrite(path)) showErrorBox(QString::fromStdString(error.what()), this);
        refreshCaption();
    }
}

void PlaylistWindow::appendCommandLineFile(const QString& path) {
    // Empty names and anything QFileInfo does not report as a file, such as folders or missing
    // paths, are ignored without a message.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    if (isCommandLineExtension(path)) appendTrack(path);
}

void PlaylistWindow::appendTrack(const QString& path) {
    // The tag reader gets the path in its native encoding as a std::string.
    const TrackInfo info = readTrackInfo(encodeNativePath(path).toStdString());
    PlaylistEntry entry;
    // The number is the new row's 1-based position. With 3 entries already listed and tags "A" and
    // "B", the title is "4. A - B".
    entry.title = QStringLiteral("%1. %2 - %3")
                      .arg(model_.count() + 1)
                      .arg(QString::fromStdString(info.artist), QString::fromStdString(info.title));
    // Stored absolute, so the entry does not depend on the working directory.
    entry.location = QFileInfo(path).absoluteFilePath();
    model_.append(std::move(entry));
}

void PlaylistWindow::toggleShown() {
    if (isVisible()) {
        hide();
        return;
    }
    // Open from the centre outwards, then stand at the full size.
    const QRect full = geometry();
    // The animation is a child of the window and DeleteWhenStopped frees it after it finishes.
    // Each opening makes a new one.
    auto* animation = new QPropertyAnimation(this, "geometry", this);
    animation->setDuration(kOpenAnimationMs);
    // The start is a 1x1 rect at the centre of the current geometry, so the window grows outwards
    // to its stored size.
    animation->setStartValue(QRect(full.center(), QSize(1, 1)));
    animation->setEndValue(full);
    // Shown before the animation starts so the growth is visible from the first frame.
    show();
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QString PlaylistWindow::captionText() const { return titlePanel_->text(); }

// ---- PlaylistRows -------------------------------------------------------------

int PlaylistWindow::rowCount() const { return model_.count(); }

// Returns -1 unless the current index is valid and its row is also selected. A current row left
// after the selection was cleared therefore counts as no selection.
int PlaylistWindow::selectedRow() const {
    const QModelIndex current = trackList_->selectionModel()->currentIndex();
    if (!current.isValid() || !trackList_->selectionModel()->isRowSelected(current.row()))
        return -1;
    return current.row();
}

// Rows outside 0..count-1 are ignored. Otherwise the row becomes current and the only selected
// row, whole row, which fires the caption updates.
void PlaylistWindow::selectRow(int row) {
    if (row < 0 || row >= model_.count()) return;
    trackList_->selectionModel()->setCurrentIndex(
        model_.index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString PlaylistWindow::title(int row) const {
    // An out-of-range row gives an empty string instead of touching the model.
    return row >= 0 && row < model_.count() ? model_.entry(row).title : QString();
}

QString PlaylistWindow::location(int row) const {
    return row >= 0 && row < model_.count() ? model_.entry(row).location : QString();
}

// The row is handed to the model unchecked, with mark 5.
void PlaylistWindow::setPlayingRow(int row) { model_.setStateIndex(row, kPlayingMark); }

void PlaylistWindow::clearPlayingRow(int row) { model_.setStateIndex(row, kNoMark); }

// With per-pixel scrolling the scroll bar value is in pixels; QScrollBar clamps the sum to its
// range.
void PlaylistWindow::scrollBy(int pixels) {
    QScrollBar* bar = trackList_->verticalScrollBar();
    bar->setValue(bar->value() + pixels);
}

// Out-of-range rows are ignored; scrollTo scrolls only as far as needed to make the row visible.
void PlaylistWindow::focusRow(int row) {
    if (row >= 0 && row < model_.count()) trackList_->scrollTo(model_.index(row, 0));
}

// The caption text comes from playlistCaption, given the selected row (-1 for none) and the entry
// count.
void PlaylistWindow::refreshCaption() {
    titlePanel_->setText(playlistCaption(selectedRow(), model_.count()));
}

}  // namespace vornacle
