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

// Writes the entries whose location names an existing file to the M3U file at
// path: "#EXTM3U", then per entry "#EXTINF:" + length ("#000" mask, measured
// through the audio library) + "," + title, and the location as stored; every
// line ends in CR LF. Internet streams and files that have gone are left out.
// Line breaks in a title become blanks; an entry whose location holds a line
// break cannot be stored and is left out.
//
// The file is written to a temporary file in the same folder and renamed over
// the old one, so the old playlist stays whole until the new one is complete.
// When the file cannot be created (read-only folder or file, a folder of that
// name), a "Write-Error" box (owned by owner) says "Can't write the chosen
// file...", nothing is touched and the result is false. A write error after
// that throws PlaylistFileError and also leaves the old file as it was.
// Shows the hourglass cursor while it works. The audio library must be
// initialised for the lengths; without it every length is written as -001.
bool savePlaylistFile(const QString& path, const std::vector<PlaylistEntry>& entries,
                      const SaveProgress& progress = {}, QWidget* owner = nullptr);

bool savePlaylistFile(const QString& path, const PlaylistModel& model,
                      const SaveProgress& progress = {}, QWidget* owner = nullptr);

}  // namespace vornacle
