/*
 * Paints the menu banner and skinned menu items onto black canvases and reads the pixels back.
 * Colours are compared with the QApplication palette, so these cases need a QApplication to exist.
 * The checks fix the layout: a 20 px banner strip, item fill from x = 20, the icon at x = 22 and
 * the caption from x = 45.
 */
#include "tests/skin/MenuPaintingTest.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>

#include "skin/MenuPainting.h"
#include "skin/SkinnedMenu.h"

using namespace vornacle;

namespace {

const QColor kBannerGrey(128, 128, 128);

// The bounding box of the pixels of `image` that are nearly white.
QRect whiteBox(const QImage& image, const QRect& area) {
    // Pixels with qGray above 235 count as text. A null QRect is returned when there are none,
    // which is why callers check isValid.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) > 235) box |= QRect(x, y, 1, 1);
    return box;
}

QImage canvas(int width, int height) {
    // Black is used so that any pixel the drawing touches is told apart from the untouched ones.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

}  // namespace

void MenuPaintingTest::bannerIsGreyWithWhiteTextReadingUpwards() {
    QImage image = canvas(60, 170);
    QPainter painter(&image);
    drawMenuBanner(painter, QStringLiteral("Vornacle Player"));
    painter.end();
    // With no height given, the pixel checks expect a grey strip 20 px wide and 150 px tall.
    QCOMPARE(image.pixelColor(0, 0), kBannerGrey);
    QCOMPARE(image.pixelColor(19, 149), kBannerGrey);
    QCOMPARE(image.pixelColor(20, 10), QColor(Qt::black));  // right of the strip
    QCOMPARE(image.pixelColor(5, 150), QColor(Qt::black));  // below it
    // The text stands upright in the strip: tall and narrow, from x = 2, ending
    // at y = 115 at the bottom (where it starts reading).
    const QRect text = whiteBox(image, QRect(0, 0, 20, 150));
    QVERIFY(text.isValid());
    // Upright text reading upwards is tall and narrow, so its box must be more than three times as
    // tall as it is wide.
    QVERIFY2(text.height() > 3 * text.width(),
             qPrintable(QStringLiteral("%1x%2").arg(text.width()).arg(text.height())));
    QVERIFY(text.left() >= 2);
    QVERIFY(text.bottom() <= 115);
    QVERIFY(text.top() >= 0);
}

void MenuPaintingTest::shortMenuStillShowsItsBanner() {
    QImage image = canvas(40, 44);
    QPainter painter(&image);
    // A height of 44 is passed, so the grey must reach row 43 and the text must fit above row 44.
    drawMenuBanner(painter, QStringLiteral("Playlist"), 44);
    painter.end();
    QCOMPARE(image.pixelColor(0, 43), kBannerGrey);
    const QRect text = whiteBox(image, QRect(0, 0, 20, 44));
    QVERIFY(text.isValid());
    QVERIFY(text.bottom() < 44);
}

void MenuPaintingTest::itemLeavesTheBannerStripAlone_data() {
    QTest::addColumn<bool>("selected");
    QTest::newRow("normal") << false;
    QTest::newRow("selected") << true;
}

void MenuPaintingTest::itemLeavesTheBannerStripAlone() {
    QFETCH(bool, selected);
    QImage image = canvas(140, 22);
    QPixmap icon(16, 16);
    icon.fill(QColor(1, 2, 3));
    QPainter painter(&image);
    MenuItemLook look;
    look.selected = selected;
    drawSkinnedMenuItem(painter, QRect(0, 0, 140, 22), icon, QStringLiteral("Controls"), look);
    painter.end();
    const QPalette palette = QApplication::palette();
    // Column 19 staying black shows that the item leaves the banner strip unpainted. Its fill
    // starts at x = 20 in the palette's Window or Highlight colour.
    QCOMPARE(image.pixelColor(19, 10), QColor(Qt::black));
    QCOMPARE(image.pixelColor(20, 0),
             palette.color(selected ? QPalette::Highlight : QPalette::Window));
    QCOMPARE(image.pixelColor(22, 2), QColor(1, 2, 3));  // icon at (22, top + 2)
    QCOMPARE(image.pixelColor(21, 2),
             palette.color(selected ? QPalette::Highlight : QPalette::Window));
    // The caption starts at x = 45.
    const QColor fill = palette.color(selected ? QPalette::Highlight : QPalette::Window);
    bool inkLeftOfCaption = false, inkInCaption = false;
    for (int y = 0; y < 22; ++y) {
        // Columns 40 to 44 must be pure fill, while columns 45 to 79 must hold some ink from the
        // caption.
        for (int x = 40; x < 45; ++x) inkLeftOfCaption |= image.pixelColor(x, y) != fill;
        for (int x = 45; x < 80; ++x) inkInCaption |= image.pixelColor(x, y) != fill;
    }
    QVERIFY(!inkLeftOfCaption);
    QVERIFY(inkInCaption);
}

// A checked item's mark must stand out from its icon and the menu: the icon
// alone (a toggle such as "Show player") would look the same either way.
void MenuPaintingTest::checkedItemShowsACheckMarkOverItsIcon() {
    QPixmap icon(16, 16);
    icon.fill(QColor(1, 2, 3));
    // Draws the same item unchecked and checked. Pixels in x 20 to 43 that change and become the
    // Highlight colour count as the mark, and at least 20 are needed.
    const auto item = [&icon](bool checked) {
        QImage image = canvas(140, 22);
        QPainter painter(&image);
        MenuItemLook look;
        look.checked = checked;
        drawSkinnedMenuItem(painter, QRect(0, 0, 140, 22), icon, QStringLiteral("Show player"),
                            look);
        return image;
    };
    const QImage plain = item(false), checked = item(true);
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    int markPixels = 0;
    for (int y = 0; y < 22; ++y)
        for (int x = 20; x < 44; ++x)
            if (plain.pixelColor(x, y) != checked.pixelColor(x, y) &&
                checked.pixelColor(x, y) == highlight)
                ++markPixels;
    QVERIFY2(markPixels >= 20, qPrintable(QString::number(markPixels)));
    // The caption does not move.
    QCOMPARE(checked.copy(45, 0, 95, 22), plain.copy(45, 0, 95, 22));
}

void MenuPaintingTest::skinnedMenuItemsAreOneFixedWidth() {
    SkinnedMenu menu;
    QAction* plain = menu.addSkinnedItem(QPixmap(), QStringLiteral("File info"));
    menu.addSkinnedItem(QPixmap(), QStringLiteral("Exit"));
    menu.ensurePolished();
    // Each item is expected to be 140 px wide from x = 0. Setting one action's width to 150 must
    // widen the menu's sizeHint to match.
    QCOMPARE(menu.actionGeometry(plain).width(), 140);
    QCOMPARE(menu.actionGeometry(plain).left(), 0);
    SkinnedMenu::setItemWidth(plain, 150);
    QCOMPARE(menu.sizeHint().width(), 150);
}
