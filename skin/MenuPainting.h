// Painting of the skinned popup-menu items: a grey banner strip on the left with
// vertical text, the item's icon, and its caption in bold.
#pragma once

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

namespace vornacle {

// Left edge of the painted item area (the banner strip lies left of it), the
// icon's x and the caption's left edge.
inline constexpr int kMenuItemLeft = 20;
inline constexpr int kMenuIconLeft = 22;
inline constexpr int kMenuTextLeft = 45;
// The banner strip: (0, 0)-(20, 150) of the menu, text baseline start (2, 115).
inline constexpr int kMenuBannerWidth = 20;
inline constexpr int kMenuBannerHeight = 150;

// Draws `text` on one line, vertically centred in `rect` whose left edge is
// moved to `left`, with the painter's current font and pen, without clipping.
void drawMenuItemText(int left, QPainter& painter, const QString& text, const QRect& rect);

// Fills the banner strip (0, 0)-(20, 150) with grey RGB(128,128,128) and writes
// `text` in bold white, reading from bottom to top, starting at (2, 115). The
// font is Tahoma where installed, else the closest bold sans-serif; its size is
// the painter's current font height less 2 pixels, made smaller when the text
// would run past the top. A menu of another height passes it: the strip then
// covers the whole menu and a menu lower than 150 pixels starts the text near
// its own bottom, so that short menus show their banner too.
void drawMenuBanner(QPainter& painter, const QString& text, int menuHeight = kMenuBannerHeight);

// The banner font: "Tahoma" bold, or the installed font that replaces it.
QFont menuBannerFont(int pixelSize);

// One whole item: the area right of the banner filled with the highlight colour
// (selected) or the menu colour, the icon at (22, top + 2), the caption in bold
// at x = 45. Painter state is restored afterwards.
// A checked item shows its icon on a sunken tile (the caption is not moved);
// an item with a submenu gets a small arrow at its right end.
struct MenuItemLook {
    bool selected = false;
    bool enabled = true;
    bool checked = false;
    bool hasSubmenu = false;
};
void drawSkinnedMenuItem(QPainter& painter, const QRect& itemRect, const QPixmap& icon,
                         const QString& text, const MenuItemLook& look);

}  // namespace vornacle
