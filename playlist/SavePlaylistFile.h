#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "playlist/PlaylistEntry.h"

class QWidget;

namespace vornacle {

class PlaylistModel;

// The please-wait text shown after each entry written.
inline constexpr char kSavingPlaylistText[] = "Saving playlist, please wait...";

// Called with kSavingPlaylistText after each entry written; the caller shows
// it in the information dialog and repaints the text at once.
using SaveProgress = std::function<void(const QString& text)>;

// Writes the entries to the M3U file at path: "#EXTM3U", then every entry as
// formatPlaylistEntry gives it, with its length measured through the audio
// library (measureTrackSeconds); every line ends in CR LF. Internet streams
// and files that cannot be measured today (missing, on a drive that is not
// mounted, not a regular file) are written with the length -1 ("-001"): the
// playlist keeps them. An entry whose location holds a line break cannot be
// stored and is left out.
//
// The file is written to a temporary file in the same folder and renamed over
// the old one, so the old playlist stays whole until the new one is complete.
// When the file cannot be created (read-only folder or file, a folder, FIFO,
// device or socket of that name), a "Write-Error" box (owned by owner) says
// "Can't write the chosen file...", nothing is touched and the result is
// false. A write error after that throws PlaylistFileError and also leaves
// the old file as it was. Shows the hourglass cursor while it works. The
// audio library must be initialised for the lengths; without it every length
// is written as -001. Callers that loaded path first ask
// PlaylistModel::mayOverwrite before saving over it.
bool savePlaylistFile(const QString& path, const std::vector<PlaylistEntry>& entries,
                      const SaveProgress& progress = {}, QWidget* owner = nullptr);

bool savePlaylistFile(const QString& path, const PlaylistModel& model,
                      const SaveProgress& progress = {}, QWidget* owner = nullptr);

}  // namespace vornacle
