// Drawing one skin's pictures into its folder.
#pragma once

#include <QString>

#include "tools/skinart/SkinDesign.h"

namespace skinart {

// Writes <name>.png, <name>.bmp, the twelve button pictures, the six slider
// pictures and plsizer.png of `design` into `folder`.
void writeSkin(const SkinDesign& design, const QString& folder);

}  // namespace skinart
