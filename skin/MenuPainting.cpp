#include "skin/MenuPainting.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPolygon>

namespace vornacle {

namespace {

const QColor kBannerGrey(128, 128, 128);
constexpr int kBannerTextX = 2;
constexpr int kBannerTextY = 115;

// The first installed family of a list that looks like Tahoma at small sizes.
QString bannerFamily() {
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const char* candidate :
             {"Tahoma", "Verdana", "DejaVu Sans", "Liberation Sans", "Arial"}) {
            if (families.contains(QLatin1String(candidate), Qt::CaseInsensitive))
                return QString::fromLatin1(candidate);
        }
        return QString();  // the default sans-serif of the system
    }();
    return family;
}

}  // namespace

QFont menuBannerFont(int pixelSize) {
    QFont font(bannerFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(pixelSize);
    return font;
}

void drawMenuItemText(int left, QPainter& painter, const QString& text, const QRect& rect) {
    QRect textRect = rect;
    textRect.setLeft(left);
    painter.drawText(textRect,
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip |
                         Qt::TextShowMnemonic,
                     text);
}

void drawMenuBanner(QPainter& painter, const QString& text, int menuHeight) {
    const int startY = menuHeight >= kMenuBannerHeight ? kBannerTextY : menuHeight - 6;
    painter.save();
    painter.fillRect(QRect(0, 0, kMenuBannerWidth, menuHeight), kBannerGrey);

    // The painter's font height less 2, shrunk until the text fits above startY.
    int pixelSize = qMax(6, QFontMetrics(painter.font()).height() - 2);
    QFont font = menuBannerFont(pixelSize);
    while (pixelSize > 6 && QFontMetrics(font).horizontalAdvance(text) > startY - 3) {
        font = menuBannerFont(--pixelSize);
    }
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(kBannerTextX, startY);
    painter.rotate(-90);  // the baseline runs upwards: the text reads from bottom to top
    // (2, startY) is the top-left of the text cell, as for a rotated font on the
    // system the design was made on, so the glyphs lie right of x = 2.
    painter.drawText(QPoint(0, QFontMetrics(font).ascent()), text);
    painter.restore();
}

// A checked item's icon stands on a sunken tile tinted with the highlight
// colour, with a check mark on its corner: visible on any icon and theme.
static void drawCheckedTile(QPainter& painter, const QRect& tile) {
    const QPalette palette = QApplication::palette();
    QColor tint = palette.color(QPalette::Highlight);
    tint.setAlpha(70);
    painter.fillRect(tile, palette.color(QPalette::Base));
    painter.fillRect(tile, tint);
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(tile.topLeft(), tile.topRight());
    painter.drawLine(tile.topLeft(), tile.bottomLeft());
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(tile.bottomLeft(), tile.bottomRight());
    painter.drawLine(tile.topRight(), tile.bottomRight());
}

static void drawCheckBadge(QPainter& painter, const QRect& tile) {
    const QPalette palette = QApplication::palette();
    const QPointF corner = tile.bottomRight();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::Highlight));
    painter.drawEllipse(QRectF(corner - QPointF(9, 9), QSizeF(9, 9)));
    painter.setPen(QPen(palette.color(QPalette::HighlightedText), 1.6, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    const QPointF mark[] = {corner + QPointF(-7.0, -4.6), corner + QPointF(-5.2, -2.8),
                            corner + QPointF(-2.2, -6.8)};
    painter.drawPolyline(mark, 3);
    painter.restore();
}

void drawSkinnedMenuItem(QPainter& painter, const QRect& itemRect, const QPixmap& icon,
                         const QString& text, const MenuItemLook& look) {
    const QPalette palette = QApplication::palette();
    painter.save();
    QRect area = itemRect;
    area.setLeft(kMenuItemLeft);
    painter.fillRect(
        area, look.selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Window));

    const QPoint iconAt(kMenuIconLeft, itemRect.top() + 2);
    const QRect tile(iconAt - QPoint(2, 2), QSize(20, 20));
    if (look.checked) drawCheckedTile(painter, tile);
    if (!icon.isNull()) painter.drawPixmap(iconAt, icon);
    if (look.checked) drawCheckBadge(painter, tile);

    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    const QPalette::ColorGroup group = look.enabled ? QPalette::Active : QPalette::Disabled;
    const QColor ink =
        palette.color(group, look.selected ? QPalette::HighlightedText : QPalette::WindowText);
    painter.setPen(ink);
    drawMenuItemText(kMenuTextLeft, painter, text, itemRect);

    if (look.hasSubmenu) {
        const int cx = itemRect.right() - 6;
        const int cy = itemRect.center().y();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawPolygon(
            QPolygon({QPoint(cx - 2, cy - 4), QPoint(cx + 2, cy), QPoint(cx - 2, cy + 4)}));
    }
    painter.restore();
}

}  // namespace vornacle
