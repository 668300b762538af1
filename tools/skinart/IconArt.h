// The menu icon strip, the three state pictures and the application icon.
#pragma once

#include <QImage>
#include <QString>

namespace skinart {

// 13 icons of 16 x 16 side by side, in the order of the menus' icon indices.
QImage drawMenuIcons();

// The state pictures, 6 x 6: "playdisplay", "pausedisplay", "stopdisplay".
QImage drawStatePicture(int which);

// The application icon at any size (drawn as vectors, so every size is crisp).
QImage drawAppIcon(int size);

}  // namespace skinart
