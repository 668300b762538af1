// Loading a skin onto the main window, and the list of installed skins.
//
// A skin is a folder "Skins/<name>/" in the program folder with the pictures of
// the main window, plus a section [<name>] in "Skins.ini" with the places of its
// controls. Folder and file names are looked up without regard to letter case.
#pragma once

#include <QString>
#include <QStringList>

#include "skin/SkinTarget.h"

namespace vornacle {

enum class SkinLoadResult {
    Loaded,          // every picture applied, window shaped and shown
    ParameterError,  // "Skins.ini" could not be read: no picture was touched
    PictureError,    // a picture was missing or unreadable: later ones kept the old ones
};

// The three messages the skin code shows in the shared error box.
inline constexpr char kSkinParameterError[] = "Error reading one or more skin parameter!";
inline constexpr char kSkinPictureError[] = "Error loading skin!";
inline constexpr char kDialogSkinError[] = "Error loading dialog skin!";

// The skin used when the settings name none.
inline constexpr char kDefaultSkinName[] = "evolution";

// Applies the skin `name` to `target` in two phases.
//
// Phase 1 (parameters): the title shows "Settings"; the skin folder becomes
// program folder + "Skins/" + name + "/"; every key of section [name] of
// "Skins.ini" is read in a fixed order and applied at once (positions, title
// size and colour, spectrum area, "Visual"). A missing file, section or key is
// no error: the key's default applies (0 for places and sizes, black title,
// spectrum 169 x 40, "Spectrum"). A file that exists but cannot be read shows
// kSkinParameterError; the values applied so far stay, phase 2 does not run,
// and the window keeps its shape and pictures.
//
// Phase 2 (pictures): every window is asked to repaint; the window is shaped
// from "<name>.bmp" with "<name>.png" as background (ShapeWindowFromMask); the
// title shows "Loading..."; the six released button pictures, the playlist
// sizer, then each slider's track and thumb are loaded in that order; the
// pressed button pictures and any state pictures the skin brings are loaded
// (both optional); the title scrolls again and the window is shown, repainted,
// and pending events run. A missing or unreadable picture shows
// kSkinPictureError and stops: pictures applied before it stay, the rest keep
// their previous pictures, and the window is not shown by the loader.
//
// Loading the same skin again rebuilds everything and changes nothing visible.
SkinLoadResult loadSkin(SkinTarget& target, const QString& name);
// The same with an explicit program folder (ending in '/'), for tools and tests.
SkinLoadResult loadSkin(SkinTarget& target, const QString& name, const QString& programFolder);

// The section names of "Skins.ini", in file order; empty when it is missing.
QStringList listSkins();
QStringList listSkins(const QString& programFolder);

}  // namespace vornacle
