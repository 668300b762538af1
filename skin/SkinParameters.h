// Reading one skin's section of "Skins.ini" onto the main window.
#pragma once

#include <QString>

#include "skin/SkinTarget.h"

namespace vornacle {

// Default size of the spectrum area when the skin names none.
inline constexpr int kDefaultSpectrumWidth = 169;
// Places and sizes read from "Skins.ini" are kept within this many pixels.
inline constexpr int kMaxSkinCoordinate = 4096;
inline constexpr int kDefaultSpectrumHeight = 40;

// Reads every key of section `name` of the INI file at `iniPath` in the fixed
// order of the skin format and applies each value to `target` at once: the
// places of the buttons, status display, title, sliders, channel indicator and
// spectrum area, the title's size and colour ("SongTitleBC", red in the low
// byte), the spectrum's size and the "Visual" text (into skinState()).
// Integers are decimal or "0x"/"$" hexadecimal; a missing file, section, key or
// a value that is not a number takes the default. Returns false, having
// applied nothing, when the file exists but cannot be read.
bool readSkinParameters(SkinTarget& target, const QString& iniPath, const QString& name);

// "SongTitleBC": a colour number with red in the low byte, then green, blue.
QColor colorFromSkinNumber(int number);

}  // namespace vornacle
