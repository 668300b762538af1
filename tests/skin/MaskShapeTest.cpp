// The five mask classes and the regions built from skin masks.
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "skin/MaskClass.h"
#include "skin/WindowShape.h"

using namespace vornacle;

// Registering MaskClass as a metatype lets it serve as a QTest data column and be read with
// QFETCH.
Q_DECLARE_METATYPE(vornacle::MaskClass)

namespace {

// The mask from rows of characters: W white, R red, B blue, G green, K black.
QImage maskFromRows(const QStringList& rows) {
    // The width comes from the first row, so every row must be at least that long. Any letter
    // other than W, R, B or G gives black.
    QImage image(int(rows.first().size()), int(rows.size()), QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QColor c(Qt::black);
            switch (rows[y][x].toLatin1()) {
                case 'W':
                    c = QColor(255, 255, 255);
                    break;
                case 'R':
                    c = QColor(255, 0, 0);
                    break;
                case 'B':
                    c = QColor(0, 0, 255);
                    break;
                case 'G':
                    c = QColor(0, 255, 0);
                    break;
                default:
                    break;
            }
            image.setPixelColor(x, y, c);
        }
    }
    return image;
}

// The region a mask should give, one pixel at a time.
QRegion regionPixelByPixel(const QImage& mask) {
    // A reference result that adds one 1 x 1 rectangle per inside pixel. Comparing QRegions
    // compares the area covered, whatever rectangles each side is made of.
    QRegion region;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (isInsideWindow(classifyMaskPixel(mask.pixel(x, y)))) region += QRect(x, y, 1, 1);
    return region;
}

// Counts the rows in which at least one pixel has a different class from its left neighbour. The
// break makes each such row count once, so "KWWWWK" counts 1 and "WWWWWW" counts 0.
int rowsChangingClass(const QImage& mask) {
    int rows = 0;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 1; x < mask.width(); ++x) {
            if (classifyMaskPixel(mask.pixel(x, y)) != classifyMaskPixel(mask.pixel(x - 1, y))) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

}  // namespace

class MaskShapeTest : public QObject {
    Q_OBJECT

private slots:
    // Neighbouring rows pin each boundary one step apart: grey 148 is White but 147 is Black, and
    // blue with red 108 is Blue but with red 109 is Black.
    void classifiesByTheColourTable_data() {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<MaskClass>("expected");
        QTest::newRow("white") << QColor(255, 255, 255) << MaskClass::White;
        QTest::newRow("white at its edge") << QColor(148, 148, 148) << MaskClass::White;
        QTest::newRow("pinkish grey is white") << QColor(200, 150, 150) << MaskClass::White;
        QTest::newRow("dull red is red") << QColor(200, 100, 100) << MaskClass::Red;
        QTest::newRow("red with G and B at 200") << QColor(148, 200, 147) << MaskClass::Red;
        QTest::newRow("grey just below white") << QColor(147, 147, 147) << MaskClass::Black;
        QTest::newRow("magenta") << QColor(255, 100, 255) << MaskClass::Black;
        QTest::newRow("blue") << QColor(0, 0, 255) << MaskClass::Blue;
        QTest::newRow("blue at its edges") << QColor(108, 108, 148) << MaskClass::Blue;
        QTest::newRow("blue with red 109") << QColor(109, 108, 148) << MaskClass::Black;
        QTest::newRow("green") << QColor(0, 255, 0) << MaskClass::Green;
        QTest::newRow("green at its edges") << QColor(108, 148, 108) << MaskClass::Green;
        QTest::newRow("yellow") << QColor(255, 255, 0) << MaskClass::Black;
        QTest::newRow("cyan") << QColor(0, 255, 255) << MaskClass::Black;
        QTest::newRow("black") << QColor(0, 0, 0) << MaskClass::Black;
    }
    void classifiesByTheColourTable() {
        QFETCH(QColor, color);
        QFETCH(MaskClass, expected);
        // QColor::rgb() passes an opaque QRgb, the same form that QImage::pixel hands to
        // classifyMaskPixel.
        QCOMPARE(classifyMaskPixel(color.rgb()), expected);
    }

    void onlyWhiteAndRedBelongToTheWindow() {
        QVERIFY(isInsideWindow(MaskClass::White));
        QVERIFY(isInsideWindow(MaskClass::Red));
        QVERIFY(!isInsideWindow(MaskClass::Blue));
        QVERIFY(!isInsideWindow(MaskClass::Green));
        QVERIFY(!isInsideWindow(MaskClass::Black));
    }

    void regionCoversExactlyTheInsidePixels_data() {
        QTest::addColumn<QStringList>("rows");
        // The cases cover cut corners, all five classes in one mask, an inner hole, a mask with no
        // inside pixel and a single pixel.
        QTest::newRow("rounded") << QStringList{"KWWWWK", "WWWWWW", "WWWWWW", "KWWWWK"};
        QTest::newRow("classes mixed") << QStringList{"WRBWGK", "RRRRRR", "KBGKWW", "WKWKWK"};
        QTest::newRow("hole in the middle")
            << QStringList{"WWWWW", "WWKWW", "WKKKW", "WWKWW", "WWWWW"};
        QTest::newRow("outside only") << QStringList{"KBG", "GBK"};
        QTest::newRow("one pixel") << QStringList{"R"};
    }
    void regionCoversExactlyTheInsidePixels() {
        QFETCH(QStringList, rows);
        const QImage mask = maskFromRows(rows);
        QCOMPARE(regionFromSkinMask(mask), regionPixelByPixel(mask));
    }

    // An all-white mask must give a single rectangle covering the whole 40 x 17 image.
    void whiteMaskGivesOneRectangleOfItsSize() {
        QImage mask(40, 17, QImage::Format_RGB888);
        mask.fill(Qt::white);
        const QRegion region = regionFromSkinMask(mask);
        QCOMPARE(region.rectCount(), 1);
        QCOMPARE(region.boundingRect(), QRect(0, 0, 40, 17));
    }

    void equalRowsMergeIntoBands() {
        // Rows 1 to 4 are equal: they give one rectangle, not four.
        const QImage mask =
            maskFromRows({"KWWWWK", "WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW", "KWWWWK"});
        // Row 0 gives x 1 to 4, rows 1 to 4 give the full width, and row 5 gives x 1 to 4 again:
        // three rectangles in all.
        QCOMPARE(regionFromSkinMask(mask).rectCount(), 3);
    }

    void shippedMasksStayNearTheirEdges_data() {
        QTest::addColumn<QString>("skin");
        QTest::newRow("evolution") << QStringLiteral("evolution");
        QTest::newRow("pebble") << QStringLiteral("pebble");
    }
    void shippedMasksStayNearTheirEdges() {
        QFETCH(QString, skin);
        // The shipped masks are read from the source tree named by VORNACLE_SOURCE_DIR.
        const QString path = qEnvironmentVariable("VORNACLE_SOURCE_DIR") + "/data/Skins/" + skin +
                             '/' + skin + ".bmp";
        const QImage mask = loadSkinImage(path);
        const QRegion region = regionFromSkinMask(mask);
        QCOMPARE(region, regionPixelByPixel(mask));
        // Besides matching the pixel-by-pixel region, the rectangle count must stay at most twice
        // the number of rows whose class changes. This keeps the region compact.
        QVERIFY2(region.rectCount() <= 2 * rowsChangingClass(mask),
                 qPrintable(QStringLiteral("%1 rectangles, %2 changing rows")
                                .arg(region.rectCount())
                                .arg(rowsChangingClass(mask))));
    }

    // A path with no file and a file that only starts with "BM" must each throw SkinPictureError
    // carrying that path. QFAIL is reached only when no exception is thrown.
    void missingOrBrokenPictureThrowsWithItsPath() {
        QTemporaryDir dir;
        const QString broken = dir.filePath("broken.bmp");
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("BM not really a bitmap");
        file.close();
        for (const QString& path : {dir.filePath("missing.png"), broken}) {
            try {
                loadSkinImage(path);
                QFAIL("no exception");
            } catch (const SkinPictureError& error) {
                QCOMPARE(error.path(), path);
            }
        }
    }
};

QTEST_MAIN(MaskShapeTest)
#include "MaskShapeTest.moc"
