// Moving a frameless window by dragging one of its parts.
#pragma once

class QWidget;

namespace vornacle {

// Hands the current mouse drag of `window` (or of the top-level window holding
// it) to the window system, which moves the window with the pointer until the
// button is released. Call it from a mouse-press handler. Returns false where
// the platform cannot move windows (offscreen, or no native window yet); the
// window's moveEvent reports the new place when the move ends.
bool beginWindowDrag(QWidget& window);

}  // namespace vornacle
