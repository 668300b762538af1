#pragma once

#include <QString>
#include <QStringList>

namespace vornacle {

// Turns a "|"-separated filter of description and pattern pairs
// ("M3U Playlist|*.m3u|Sounds|*.mp3;*.ogg;") into Qt name filters
// ("M3U Playlist (*.m3u)", "Sounds (*.mp3 *.ogg)"). Empty patterns from
// doubled or trailing ";" are dropped; a description without patterns is
// dropped; a final description without a pattern part is ignored.
QStringList convertFileDialogFilter(const QString& filter);

}  // namespace vornacle
