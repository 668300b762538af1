// The menu icon list (ImageList1 of the main window): "menuicons.png" in the
// program folder, a strip of 16 x 16 icons side by side.
#pragma once

#include <QPixmap>
#include <QString>
#include <QVector>

namespace vornacle {

inline constexpr int kMenuIconSize = 16;

// Indices of the icons in the strip, as the menus use them.
enum MenuIcon : int {
    kIconVornacle = 0,       // the player's mark ("Vornacle")
    kIconRemove = 1,         // "Remove all", "Remove selected"
    kIconControls = 2,       // "Controls"
    kIconFileInfo = 3,       // "File info"
    kIconPreferences = 4,    // "Preferences"
    kIconEqualizer = 5,      // "Equalizer"
    kIconSkins = 6,          // "Skins"
    kIconVisuals = 7,        // "Visuals"
    kIconExit = 8,           // "Exit"
    kIconShowPlayer = 9,     // "Show player"
    kIconPlaylistFile = 10,  // "Save playlist", "Open playlist"
    kIconAddFiles = 11,      // "Add file(s)"
    kIconStream = 12,        // "Add internet stream"
};
inline constexpr int kMenuIconCount = 13;

// Cuts the strip into its icons; empty when the file is missing or unreadable.
QVector<QPixmap> loadMenuIcons(const QString& programFolder);
QVector<QPixmap> loadMenuIcons();

}  // namespace vornacle
