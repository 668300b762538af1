// The dialog skin shared by the secondary windows.
#pragma once

#include <QImage>

namespace skinart {

inline constexpr int kDialogWidth = 420;
inline constexpr int kDialogHeight = 320;
inline constexpr int kDialogTitleBand = 26;

QImage drawDialogBackground();  // stddialog.png
QImage drawDialogMask();        // stddialog.bmp: magenta (the key) outside the window
QImage drawCloseButton();       // x.png

}  // namespace skinart
