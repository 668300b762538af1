// The slider's arithmetic and track stretching, without widgets.
#include <QTest>

#include "skin/controls/SliderMapping.h"
#include "skin/controls/TrackStretcher.h"

namespace SliderMapping = vornacle::SliderMapping;
namespace TrackStretcher = vornacle::TrackStretcher;

class SliderMappingTest : public QObject {
    Q_OBJECT

private slots:
    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
    void valueToOffset_data();
    void valueToOffset();
    void offsetToValue_data();
    void offsetToValue();
    void tickStride_data();
    void tickStride();
    void stretchKeepsEndsAndRepeatsMiddle();
    void stretchWithoutEdgesRepeatsAndEndsWithRightEnd();
    void stretchVerticalRunsAlongHeight();
    void olivePixelsBecomeTransparent();
};

void SliderMappingTest::roundsHalvesToEven_data() {
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<int>("expected");
    // Exact halves go to the nearer even integer, so 0.5 and 2.5 round down and 1.5 rounds up.
    QTest::newRow("0.5 -> 0") << qint64(1) << qint64(2) << 0;
    QTest::newRow("1.5 -> 2") << qint64(3) << qint64(2) << 2;
    QTest::newRow("2.5 -> 2") << qint64(5) << qint64(2) << 2;
    // Negative halves follow the same rule, symmetric about zero: -1.5 becomes -2 and -2.5 becomes
    // -2.
    QTest::newRow("-0.5 -> 0") << qint64(-1) << qint64(2) << 0;
    QTest::newRow("-1.5 -> -2") << qint64(-3) << qint64(2) << -2;
    QTest::newRow("-2.5 -> -2") << qint64(-5) << qint64(2) << -2;
    // Non-halves round to the nearest integer as usual.
    QTest::newRow("2.4 -> 2") << qint64(12) << qint64(5) << 2;
    QTest::newRow("2.6 -> 3") << qint64(13) << qint64(5) << 3;
    QTest::newRow("-2.6 -> -3") << qint64(-13) << qint64(5) << -3;
}

void SliderMappingTest::roundsHalvesToEven() {
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(int, expected);
    QCOMPARE(SliderMapping::roundHalfEven(numerator, denominator), expected);
}

// Each expected offset is (value - min) * travel / (max - min), rounded half to even.
void SliderMappingTest::valueToOffset_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("travel");
    QTest::addColumn<int>("offset");
    // The balance slider: 33 px track, 3 px thumb, L = 30.
    QTest::newRow("balance centre") << 0 << -100 << 100 << 30 << 15;
    // (-100 + 100) * 30 / 200 = 0, and the right end gives 200 * 30 / 200 = 30.
    QTest::newRow("balance left end") << -100 << -100 << 100 << 30 << 0;
    QTest::newRow("balance right end") << 100 << -100 << 100 << 30 << 30;
    // (5 + 100) * 30 / 200 = 15.75, which rounds to 16.
    QTest::newRow("balance 5 -> 15.75") << 5 << -100 << 100 << 30 << 16;
    // 1 * 10 / 4 = 2.5 goes to 2, and 3 * 10 / 4 = 7.5 goes to 8.
    QTest::newRow("half rounds down to even") << 1 << 0 << 4 << 10 << 2;      // 2.5
    QTest::newRow("half rounds up to even") << 3 << 0 << 4 << 10 << 8;        // 7.5
    QTest::newRow("volume 100 of 200 on 75") << 100 << 0 << 200 << 75 << 38;  // 37.5
    // A zero travel gives offset 0 instead of dividing.
    QTest::newRow("no travel") << 50 << 0 << 100 << 0 << 0;
}

void SliderMappingTest::valueToOffset() {
    QFETCH(int, value);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, travel);
    QFETCH(int, offset);
    QCOMPARE(SliderMapping::valueToOffset(value, min, max, travel), offset);
}

// Each value is offset * (max - min) / travel, rounded half to even. When not smooth it is then
// snapped down to a multiple of step, and min is added last.
void SliderMappingTest::offsetToValue_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("travel");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("smooth");
    QTest::addColumn<int>("value");
    // 15 * 200 / 30 = 100, and -100 + 100 = 0.
    QTest::newRow("balance centre") << 15 << -100 << 100 << 30 << 1 << true << 0;
    // 200 / 30 = 6.67 rounds to 7, and -100 + 7 = -93.
    QTest::newRow("balance 1 px") << 1 << -100 << 100 << 30 << 1 << true << -93;  // 6.67
    // When smooth, the step is ignored: 1 * 5 / 2 = 2.5 rounds to 2.
    QTest::newRow("smooth half to even") << 1 << 0 << 5 << 2 << 10 << true << 2;  // 2.5
    // 37 * 100 / 100 = 37, snapped down to 30.
    QTest::newRow("snapped down to grid") << 37 << 0 << 100 << 100 << 10 << false << 30;
    // 39 * 200 / 100 = 78, snapped down to 70.
    QTest::newRow("snapped after rounding") << 39 << 0 << 200 << 100 << 10 << false << 70;  // 78
    // The grid is relative to 0 of the rounded offset value, then the minimum is added.
    QTest::newRow("snapped with negative min") << 5 << -15 << 15 << 30 << 2 << false << -11;
    // A zero travel gives min instead of dividing.
    QTest::newRow("no travel gives min") << 10 << -5 << 5 << 0 << 1 << true << -5;
}

void SliderMappingTest::offsetToValue() {
    QFETCH(int, offset);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, travel);
    QFETCH(int, step);
    QFETCH(bool, smooth);
    QFETCH(int, value);
    QCOMPARE(SliderMapping::offsetToValue(offset, min, max, travel, step, smooth), value);
}

// The stride is the smallest multiple of step whose intervals leave tick gaps wider than 2 px.
void SliderMappingTest::tickStride_data() {
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("travel");
    QTest::addColumn<int>("stride");
    // 10 intervals on 129 px: (129 - 11) div 10 = 11 > 2.
    QTest::newRow("default slider") << 0 << 100 << 10 << 129 << 10;
    // 30 intervals on 129 px: (129 - 31) div 30 = 3 > 2.
    QTest::newRow("eq band fits every step") << -15 << 15 << 1 << 129 << 1;
    // 200 steps on 67 px: stride 11 makes 18 intervals, (67 - 19) div 18 = 2;
    // stride 12 makes 16, (67 - 17) div 16 = 3.
    QTest::newRow("volume on 78 px") << 0 << 200 << 1 << 67 << 12;
    // The expected stride, 10, equals the whole range max - min.
    QTest::newRow("no stride fits") << 0 << 10 << 5 << 3 << 10;
}

void SliderMappingTest::tickStride() {
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, step);
    QFETCH(int, travel);
    QFETCH(int, stride);
    QCOMPARE(SliderMapping::tickStride(min, max, step, travel), stride);
}

namespace {

// A track picture whose columns (rows) are numbered by their red channel, so that a
// stretched result tells which source column each pixel came from.
QImage numberedTrack(int length, Qt::Orientation orientation) {
    // The red channel holds the column (or row) index, so the lengths used must stay below 256.
    const bool horizontal = orientation == Qt::Horizontal;
    QImage track(horizontal ? QSize(length, 3) : QSize(3, length), QImage::Format_RGB32);
    for (int i = 0; i < length; ++i)
        for (int j = 0; j < 3; ++j) {
            const QPoint p = horizontal ? QPoint(i, j) : QPoint(j, i);
            // Green and blue are fixed, so only red tells source positions apart.
            track.setPixel(p, qRgb(i, 10, 20));
        }
    return track;
}

// Reads row 1, the middle of the 3 px high picture.
QList<int> sourceColumns(const QImage& stretched) {
    QList<int> columns;
    for (int x = 0; x < stretched.width(); ++x) columns << qRed(stretched.pixel(x, 1));
    return columns;
}

}  // namespace

void SliderMappingTest::stretchKeepsEndsAndRepeatsMiddle() {
    // RW 6, E 2: S = 2; control 11: A = 7, n = 4 pieces.
    const QImage stretched =
        TrackStretcher::stretch(numberedTrack(6, Qt::Horizontal), 11, 2, Qt::Horizontal);
    QCOMPARE(stretched.size(), QSize(11, 3));
    // Columns 0-1 and 4-5 are the kept ends. The 7 px between them take the middle {2, 3} three
    // times whole, and the fourth piece, one column wide, is the middle's right end, 3.
    const QList<int> expected = {0, 1, 2, 3, 2, 3, 2, 3, 3, 4, 5};
    QCOMPARE(sourceColumns(stretched), expected);
}

void SliderMappingTest::stretchWithoutEdgesRepeatsAndEndsWithRightEnd() {
    const QImage stretched =
        TrackStretcher::stretch(numberedTrack(4, Qt::Horizontal), 10, 0, Qt::Horizontal);
    // Two whole copies, then the last 2 columns of the picture.
    const QList<int> expected = {0, 1, 2, 3, 0, 1, 2, 3, 2, 3};
    // 10 px = 4 + 4 + 2, and the short last piece is cut from the picture's right end.
    QCOMPARE(sourceColumns(stretched), expected);
    // Narrower than the picture: the first columns, cut.
    const QImage narrow =
        TrackStretcher::stretch(numberedTrack(4, Qt::Horizontal), 3, 0, Qt::Horizontal);
    // A control narrower than the picture shows the picture's first columns.
    QCOMPARE(sourceColumns(narrow), (QList<int>{0, 1, 2}));
}

void SliderMappingTest::stretchVerticalRunsAlongHeight() {
    const QImage stretched =
        TrackStretcher::stretch(numberedTrack(6, Qt::Vertical), 11, 2, Qt::Vertical);
    QCOMPARE(stretched.size(), QSize(3, 11));
    QList<int> rows;
    for (int y = 0; y < stretched.height(); ++y) rows << qRed(stretched.pixel(1, y));
    // The same columns as the horizontal case, read down the rows.
    QCOMPARE(rows, (QList<int>{0, 1, 2, 3, 2, 3, 2, 3, 3, 4, 5}));
}

void SliderMappingTest::olivePixelsBecomeTransparent() {
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(128, 128, 0));
    picture.setPixel(1, 0, qRgb(128, 128, 1));
    // Only exact matches become transparent.
    const QImage keyed = TrackStretcher::withTransparentColor(picture, qRgb(128, 128, 0));
    QCOMPARE(qAlpha(keyed.pixel(0, 0)), 0);
    // A pixel one step away in blue is kept unchanged.
    QCOMPARE(keyed.pixel(1, 0), qRgb(128, 128, 1));
}

QTEST_GUILESS_MAIN(SliderMappingTest)
#include "SliderMappingTest.moc"
