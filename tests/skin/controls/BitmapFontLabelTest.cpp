// The bitmap-font label: columns and padding, the scroll and blink sequences driven
// tick by tick, repaints, and the pictures it paints with the title font.
#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "skin/controls/BitmapFontLabel.h"
#include "skin/controls/ManualControlTimer.h"
#include "skin/controls/TitleFont.h"
#include "tests/skin/controls/ControlEvents.h"
#include "tools/titlefont/TitleFontStrip.h"

using vornacle::BitmapFontLabel;
using vornacle::ManualControlTimer;
namespace TitleFont = vornacle::TitleFont;

namespace {

// The font file's path is the VORNACLE_SOURCE_DIR environment variable plus data/ and
// TitleFont::kFileName. initTestCase fails the whole run early if that file is missing, so each
// later test can load it.
QString titleFontPath() {
    return qEnvironmentVariable("VORNACLE_SOURCE_DIR") + QLatin1String("/data/") +
           QLatin1String(TitleFont::kFileName);
}

// Converting to RGB32 gives every image the same pixel format, so QImage equality and raw
// scan-line bytes (4 per pixel) compare pictures, not formats.
QImage rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// A glyph cell of a grabbed title display or of the strip.
QImage cellAt(const QImage& image, int cell) { return rgb(image).copy(cell * 16, 0, 16, 20); }

// A cell counts as lit as soon as one pixel's grey level is above 120. The same threshold
// separates bright lit dots from the nearly black gaps and unlit dots in
// litRowOfAGlyphMatchesItsDots.
bool anyDotLit(const QImage& cell) {
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (qGray(cell.pixel(x, y)) > 120) return true;
    return false;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The filter is installed on construction, so paints delivered before then are not counted.
    // That is why tickRepaintsOnlyWhenTheVisibleTextChanges processes pending events before it
    // makes a counter.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        // Returning false lets every paint event still reach the widget, so counting does not
        // change what is drawn.
        return false;
    }
};

// The main window's title display: 176 x 22, no frame, the title font, scroll
// interval 300 ms, with a hand-driven timer.
struct Title {
    // Declared before the timer pointer, and it owns the timer once setTimer has it, so the
    // pointer stays valid for as long as the Title lives.
    BitmapFontLabel label;
    ManualControlTimer* timer = nullptr;

    // The manual timer is installed first, so every later start of the scroll or blink timer goes
    // to it and ticks happen only when a test calls fire(). A width of 176 with no frame gives 11
    // columns of the 16 px title glyph. show() matters because a hidden label's timer does not
    // tick, as hiddenLabelWakesNobodyAndCatchesUpWhenShown checks.
    Title() {
        auto manual = std::make_unique<ManualControlTimer>();
        // The raw pointer is taken before the unique_ptr is moved into the label, because the
        // moved-from unique_ptr is empty afterwards.
        timer = manual.get();
        label.setTimer(std::move(manual));
        label.setFramed(false);
        label.resize(176, 22);
        TitleFont::apply(label, titleFontPath());
        label.setScrollInterval(300);
        label.show();
    }

    // Runs `ticks` ticks and returns the text shown after each.
    QStringList run(int ticks) {
        // Each entry is read right after its tick, so the first entry is what the first tick
        // showed, not what was shown before it.
        QStringList shown;
        for (int i = 0; i < ticks; ++i) {
            timer->fire();
            shown << label.shownText();
        }
        return shown;
    }
};

}  // namespace

// QTest runs the private slots in declaration order as separate test functions, and a slot with a
// _data partner runs once per row of that table.
class BitmapFontLabelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void shippedStripIsTheGeneratorsOutput();
    void titleShowsElevenColumns();
    void padsToTheColumns_data();
    void padsToTheColumns();
    void scrollWrapsRoundWithoutAGap_data();
    void scrollWrapsRoundWithoutAGap();
    void settingTheSameTextRestartsTheScroll();
    void blinkShowsFourTicksAndHidesTwo();
    void blinkWhileScrollingMovesOnOddPhases();
    void switchingBlinkOffShowsTheTextAgain();
    void timerRunsOnlyWhileScrollingOrBlinking();
    void tickRepaintsOnlyWhenTheVisibleTextChanges();
    void paintsGlyphCellsFromTheStrip();
    void litRowOfAGlyphMatchesItsDots();
    void missingCharacterIsDrawnAsPadChar();
    void everyCharacterLightsItsCell_data();
    void everyCharacterLightsItsCell();
    void asciiTitleRendersAsBefore();
    void accentedLettersDifferFromTheirBaseLetters();
    void fallbackCellsUseTheStripsDots();
    void colourComesFromTheStripsTopLeftPixel();
    void frameNarrowsTheDisplay();
    void resizingWhileHiddenRecutsAStillText();
    void programTimerDrivesTheScroll();
    void hiddenLabelWakesNobodyAndCatchesUpWhenShown();
    void clickEmitsClicked();
};

// Runs once before every test function and reports the path it looked for.
void BitmapFontLabelTest::initTestCase() {
    QVERIFY2(QFile::exists(titleFontPath()), qPrintable(titleFontPath()));
}

void BitmapFontLabelTest::shippedStripIsTheGeneratorsOutput() {
    QImage shipped(titleFontPath());
    // 155 cells of 16 x 20 sit side by side in one row: 155 * 16 = 2480 px wide and 20 high.
    QCOMPARE(shipped.size(), QSize(155 * 16, 20));
    // The shipped image must equal, pixel for pixel in RGB32, what the strip generator renders
    // now.
    QCOMPARE(rgb(shipped), TitleFontStrip::render());
    // There is one character per cell, so a character's index in chars() is its cell number in the
    // strip.
    QCOMPARE(TitleFont::chars().size(), 155);
    // The first 99 cells, the font before the Latin-1 letters, are as they were.
    const QImage original = rgb(shipped).copy(0, 0, 99 * 16, 20);
    // The digest covers each scan line of the first 99 cells: 99 * 16 = 1584 px at 4 bytes, 6336
    // bytes per line. Any pixel change in those cells changes it.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < original.height(); ++y)
        hash.addData(QByteArrayView(original.constScanLine(y), original.width() * 4));
    QCOMPARE(hash.result().toHex(), QByteArray("b62a2d1483e07a4b20ebd7eefd933ce1e26a4330"));
}

// 176 px / 16 px per glyph = 11 columns.
void BitmapFontLabelTest::titleShowsElevenColumns() {
    Title title;
    QCOMPARE(title.label.columnCount(), 11);
    QCOMPARE(title.label.glyphWidth(), 16);
}

void BitmapFontLabelTest::padsToTheColumns_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QChar>("pad");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("painted");
    const QChar space(u' ');
    // Centring 4 characters in 11 columns leaves 7 blanks, 4 before and 3 after. With an odd count
    // the extra blank goes before.
    QTest::newRow("centre: odd blank before")
        << "Bye!" << int(Qt::AlignHCenter) << space << true << "    BYE!   ";
    // 11 - 5 = 6 blanks, 3 on each side.
    QTest::newRow("centre: even split")
        << "Ready" << int(Qt::AlignHCenter) << space << true << "   READY   ";
    QTest::newRow("left") << "Bye!" << int(Qt::AlignLeft) << space << true << "BYE!       ";
    QTest::newRow("right") << "Bye!" << int(Qt::AlignRight) << space << true << "       BYE!";
    // 9 pad characters go 5 before and 4 after, by the same rule as for spaces.
    QTest::newRow("pad character")
        << "Hi" << int(Qt::AlignHCenter) << QChar(u'-') << true << "-----HI----";
    // A NUL pad character turns padding off, so the painted text is the text alone, shorter than
    // the display.
    QTest::newRow("NUL pad: no padding")
        << "Hi" << int(Qt::AlignHCenter) << QChar(u'\0') << true << "HI";
    QTest::newRow("upper case off")
        << "Hi" << int(Qt::AlignLeft) << space << false << "Hi         ";
    // Text wider than 11 columns is cut after its 11th character.
    QTest::newRow("longer than the display: cut")
        << "Volume control" << int(Qt::AlignLeft) << space << true << "VOLUME CONT";
    QTest::newRow("empty text: all padding")
        << "" << int(Qt::AlignHCenter) << space << true << "           ";
    // é upper-cases to É, and ÿ to Ÿ (U+0178), which lies outside Latin-1.
    QTest::newRow("Latin-1 upper case, ÿ to Ÿ")
        << QStringLiteral(u"Café ÿ") << int(Qt::AlignLeft) << space << true
        << QStringLiteral(u"CAFÉ \u0178     ");
    // Each character keeps exactly one cell after upper casing, so the 12-character text is cut at
    // 11 and its final e is dropped.
    QTest::newRow("ß has no one-letter capital: kept, the text keeps its cells")
        << QStringLiteral(u"Große Straße") << int(Qt::AlignLeft) << space << true
        << QStringLiteral(u"GROßE STRAß");
}

// Alignment, pad and case are set before the text. paintedText() is the full row of cells after
// case change, cutting and padding.
void BitmapFontLabelTest::padsToTheColumns() {
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(QChar, pad);
    QFETCH(bool, upper);
    QFETCH(QString, painted);
    Title title;
    title.label.setAlignment(Qt::Alignment(alignment));
    title.label.setPadChar(pad);
    title.label.setUpperCase(upper);
    title.label.setText(text);
    QCOMPARE(title.label.paintedText(), painted);
}

// The text scrolls as a ring: each tick starts the shown slice one character later, and a slice
// running off the end continues from the text's start with no separator. After 13 ticks over 13
// characters the slice is back at "ABCDEFGHIJK".
void BitmapFontLabelTest::scrollWrapsRoundWithoutAGap_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("longer than the display")
        << "ABCDEFGHIJKLM"
        << QStringList{"ABCDEFGHIJK", "BCDEFGHIJKL", "CDEFGHIJKLM", "DEFGHIJKLMA", "EFGHIJKLMAB",
                       "FGHIJKLMABC", "GHIJKLMABCD", "HIJKLMABCDE", "IJKLMABCDEF", "JKLMABCDEFG",
                       "KLMABCDEFGH", "LMABCDEFGHI", "MABCDEFGHIJ", "ABCDEFGHIJK"};
    // Text exactly as wide as the display is not held still; it still scrolls.
    QTest::newRow("exactly eleven still scrolls")
        << "Vornacle 1:" << QStringList{"Vornacle 1:", "ornacle 1:V", "rnacle 1:Vo"};
    // Text shorter than 11 columns is repeated to fill them (4 + 4 + 3 characters) and scrolls as
    // one ring.
    QTest::newRow("short text repeats")
        << "Bye!"
        << QStringList{"Bye!Bye!Bye", "ye!Bye!Bye!", "e!Bye!Bye!B", "!Bye!Bye!By", "Bye!Bye!Bye"};
}

// shownText() is the slice before upper casing and padding, so the expected rows keep the text's
// own case.
void BitmapFontLabelTest::scrollWrapsRoundWithoutAGap() {
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    Title title;
    title.label.setText(text);
    title.label.setScrolling(true);
    QCOMPARE(title.label.shownText(), text.left(11));  // from its start at once
    // Each tick shows the text from the current position and then moves it on, so the first tick
    // still shows the start.
    QCOMPARE(title.run(static_cast<int>(shown.size())), shown);
}

// 5 ticks advance the 1-based position from 1 to 6. Setting the same text again puts it back to 1,
// and the next tick shows the start again.
void BitmapFontLabelTest::settingTheSameTextRestartsTheScroll() {
    Title title;
    title.label.setText("ABCDEFGHIJKLM");
    title.label.setScrolling(true);
    title.run(5);
    QCOMPARE(title.label.scrollPosition(), 6);
    title.label.setText("ABCDEFGHIJKLM");
    QCOMPARE(title.label.scrollPosition(), 1);
    QCOMPARE(title.run(1), QStringList{"ABCDEFGHIJK"});
}

// With blinking alone, the phase counts 0 to 5 and wraps, and the first tick leaves it at 3. After
// phases 0 and 1 the shown text is 11 spaces; after phases 2 to 5 it is the text. That is four
// ticks shown and two hidden in each cycle of six.
void BitmapFontLabelTest::blinkShowsFourTicksAndHidesTwo() {
    Title title;
    title.label.setText("Paused");
    title.label.setBlinking(true);
    const QString blank(11, QLatin1Char(' '));
    QStringList shown;
    QList<int> phases;
    for (int tick = 0; tick < 12; ++tick) {
        title.timer->fire();
        shown << title.label.shownText();
        phases << title.label.blinkPhase();
    }
    QCOMPARE(phases, (QList<int>{3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2}));
    QCOMPARE(shown, (QStringList{"Paused", "Paused", "Paused", blank, blank, "Paused", "Paused",
                                 "Paused", "Paused", blank, blank, "Paused"}));
    // paintedText() centres the upper-cased text: 11 - 6 = 5 blanks, 3 before and 2 after.
    QCOMPARE(title.label.paintedText(), QString("   PAUSED  "));
}

// With both on, the scroll moves only after odd phases, half the speed of scrolling alone. It
// keeps moving through the blank phases: after phase 1, while blank, it goes from C to D.
void BitmapFontLabelTest::blinkWhileScrollingMovesOnOddPhases() {
    Title title;
    title.label.setText("ABCDEFGHIJKLM");
    title.label.setScrolling(true);
    title.label.setBlinking(true);
    const QString blank(11, QLatin1Char(' '));
    // Phases 3, 4, 5, 0, 1, 2, 3: the start moves after phases 3, 5, 1, 3.
    QCOMPARE(title.run(7), (QStringList{"ABCDEFGHIJK", "BCDEFGHIJKL", "BCDEFGHIJKL", blank, blank,
                                        "DEFGHIJKLMA", "DEFGHIJKLMA"}));
}

void BitmapFontLabelTest::switchingBlinkOffShowsTheTextAgain() {
    Title title;
    title.label.setText("Stopped");
    title.label.setBlinking(true);
    // Four ticks leave the phase at 0, which is blank.
    title.run(4);  // phase 0: blank
    QCOMPARE(title.label.shownText(), QString(11, QLatin1Char(' ')));
    // Switching blinking off with no scrolling stops the timer and shows the text again at once,
    // without waiting for a tick.
    title.label.setBlinking(false);
    QVERIFY(!title.label.isTimerRunning());
    QCOMPARE(title.label.shownText(), QString("Stopped"));
}

// The timer runs while scrolling or blinking is on and stops only when both are off.
void BitmapFontLabelTest::timerRunsOnlyWhileScrollingOrBlinking() {
    Title title;
    QVERIFY(!title.label.isTimerRunning());
    title.label.setScrolling(true);
    QVERIFY(title.label.isTimerRunning());
    QCOMPARE(title.timer->interval(), 300);
    title.label.setBlinking(true);
    title.label.setScrolling(false);
    QVERIFY(title.label.isTimerRunning());
    // While the timer runs, a new interval restarts it with that value.
    title.label.setScrollInterval(120);  // restarts with the new interval
    QCOMPARE(title.timer->interval(), 120);
    title.label.setBlinking(false);
    QVERIFY(!title.label.isTimerRunning());
    // fire() reports false when there is no running timer to tick.
    QVERIFY(!title.timer->fire());
    // While stopped, the interval is only stored; it is used at the next start, here 500 ms.
    title.label.setScrollInterval(500);  // stored, no timer
    QVERIFY(!title.label.isTimerRunning());
    title.label.setScrolling(true);
    QCOMPARE(title.timer->interval(), 500);
}

void BitmapFontLabelTest::tickRepaintsOnlyWhenTheVisibleTextChanges() {
    Title title;
    title.label.setText("Stopped");  // blinking without scrolling: text fixed for 4 ticks
    title.label.setBlinking(true);
    // Paints from showing the label and setting the text are processed before counting starts.
    QCoreApplication::processEvents();
    PaintCounter paints(&title.label);
    QList<int> after_tick;
    for (int tick = 0; tick < 6; ++tick) {
        title.timer->fire();
        // A repaint is scheduled rather than done inside the tick, so events are processed before
        // each count is taken.
        QCoreApplication::processEvents();
        after_tick << paints.count;
    }
    // Phases 3, 4, 5 (same text), 0 (blank: paint), 1 (blank), 2 (text: paint).
    QCOMPARE(after_tick, (QList<int>{0, 0, 0, 1, 1, 2}));
}

// Each painted column must be exactly the strip's cell for that column's character.
void BitmapFontLabelTest::paintsGlyphCellsFromTheStrip() {
    Title title;
    title.label.setText("Vornacle");
    const QImage shot = title.label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage strip = title.label.glyphStrip().convertToFormat(QImage::Format_RGB32);
    const QString painted = title.label.paintedText();  // "  VORNACLE " (odd blank before)
    QCOMPARE(painted, QString("  VORNACLE "));
    // Block at x = (177 - 176) div 2 = 0, y = (23 - 20) div 2 - 1 = 0.
    for (int column = 0; column < 11; ++column) {
        // The character's index in chars() is its cell in the strip.
        const int glyph = static_cast<int>(TitleFont::chars().indexOf(painted.at(column)));
        QCOMPARE(shot.copy(column * 16, 0, 16, 20), strip.copy(glyph * 16, 0, 16, 20));
    }
    // Below the block: the display colour.
    for (int x = 0; x < 176; ++x) QCOMPARE(shot.pixel(x, 21), qRgb(0, 0, 0));
}

// One character aligned left puts the H in cell 0 and padding in cell 1.
void BitmapFontLabelTest::litRowOfAGlyphMatchesItsDots() {
    Title title;
    title.label.setAlignment(Qt::AlignLeft);
    title.label.setText("H");
    const QImage shot = title.label.grab().toImage();
    // Row 3 of H is the bar "#####": dots 2 px wide at x = 1, 4, 7, 10, 13, rows 9-10;
    // row 0 is "#...#". Lit pixels are bright, gaps and unlit dots nearly black.
    const auto lit = [&](int x, int y) { return qGray(shot.pixel(x, y)) > 120; };
    QString bar, top;
    for (int x = 0; x < 16; ++x) {
        bar += lit(x, 9) ? '#' : '.';
        top += lit(x, 0) ? '#' : '.';
    }
    // Columns 0 and 15 stay dark, and each dot is two lit pixels followed by one dark pixel.
    QCOMPARE(bar, QString(".##.##.##.##.##."));
    QCOMPARE(top, QString(".##..........##."));
    // The next cell is a pad glyph (space): nothing lit.
    for (int x = 16; x < 32; ++x) QVERIFY(!lit(x, 9));
}

// Without a dot grid the strip is a plain picture font: nothing to draw a missing
// character with but the pad glyph.
void BitmapFontLabelTest::missingCharacterIsDrawnAsPadChar() {
    Title title;
    // An empty dot grid turns off drawing missing characters from dots.
    title.label.setDotGrid({});
    title.label.setAlignment(Qt::AlignLeft);
    title.label.setText(QStringLiteral(u"\u6771A"));  // 東, which the strip lacks
    // The missing character still takes a cell in paintedText, followed by A and 9 spaces of
    // padding.
    QCOMPARE(title.label.paintedText(), QStringLiteral(u"\u6771A         "));
    const QImage shot = title.label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage strip = title.label.glyphStrip().convertToFormat(QImage::Format_RGB32);
    // Strip cell 0 is the space glyph, and the missing character's cell shows it.
    QCOMPARE(shot.copy(0, 0, 16, 20), strip.copy(0, 0, 16, 20));  // the space glyph
    // Without a pad glyph either, the character takes no cell.
    title.label.setPadChar(QChar(u'\0'));
    QCOMPARE(title.label.paintedText(), QStringLiteral(u"\u6771A"));
    const QImage narrow = title.label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A's cell number in the strip comes from its index in chars().
    const int a_glyph = static_cast<int>(TitleFont::chars().indexOf(QLatin1Char('A')));
    // Block of two cells centred at x = (177 - 32) div 2 = 72; "A" fills the first.
    QCOMPARE(narrow.copy(72, 0, 16, 20), strip.copy(a_glyph * 16, 0, 16, 20));
}

// Rows run from Latin-1 letters through Cyrillic, CJK and symbols to a code point outside the
// Basic Multilingual Plane, an unassigned one and a private-use one, with plain ASCII alongside.
void BitmapFontLabelTest::everyCharacterLightsItsCell_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("Latin-1") << QStringLiteral(u"Café Ünïcödé");
    QTest::newRow("Cyrillic") << QStringLiteral(u"Привет");
    QTest::newRow("CJK") << QStringLiteral(u"東京");
    QTest::newRow("symbols") << QStringLiteral(u"☂ ♫ — €");
    QTest::newRow("outside the BMP, unassigned, private use")
        << QStringLiteral(u"\U0001D11E \u0378 \uE000");
    QTest::newRow("ASCII") << QStringLiteral("Vornacle 1:2");
}

void BitmapFontLabelTest::everyCharacterLightsItsCell() {
    QFETCH(QString, text);
    Title title;
    title.label.setAlignment(Qt::AlignLeft);
    title.label.setText(text);
    const QImage shot = title.label.grab().toImage();
    const QString painted = title.label.paintedText();
    // cell counts glyph cells while i counts UTF-16 units; the two drift apart after each
    // surrogate pair.
    int cell = 0;
    for (qsizetype i = 0; i < painted.size(); ++i, ++cell) {
        const QChar c = painted.at(i);
        // The extra increment skips the low surrogate, so the pair takes one cell.
        if (c.isHighSurrogate()) ++i;  // one cell for the pair
        // Every space cell must be dark and every other cell lit somewhere, so no character comes
        // out as an empty-looking cell.
        QVERIFY2(anyDotLit(cellAt(shot, cell)) != c.isSpace(),
                 qPrintable(QStringLiteral("cell %1 (%2)").arg(cell).arg(c)));
    }
}

// The old 99-cell strip and its characters, without a dot grid, paint an ASCII
// title exactly as the whole font does.
void BitmapFontLabelTest::asciiTitleRendersAsBefore() {
    // The full strip with its dot grid is painted first as the reference picture.
    Title title;
    title.label.setText("Vornacle 1:2 [~]");
    const QImage now = rgb(title.label.grab().toImage());
    // Only the first 99 cells and characters are kept, and the dot grid is removed. The ASCII
    // title must still paint the same picture, so neither the added cells nor the fallback alter
    // ASCII text.
    title.label.setGlyphStrip(title.label.glyphStrip().copy(0, 0, 99 * 16, 20));
    title.label.setGlyphChars(TitleFont::chars().left(99));
    title.label.setDotGrid({});
    QCOMPARE(rgb(title.label.grab().toImage()), now);
}

// Reads the shipped strip file directly, without a label.
void BitmapFontLabelTest::accentedLettersDifferFromTheirBaseLetters() {
    const QImage strip(titleFontPath());
    const QString chars = TitleFont::chars();
    int accented = 0;
    for (qsizetype glyph = 0; glyph < chars.size(); ++glyph) {
        // decomposition() of a precomposed letter is its base letter followed by one combining
        // mark, hence the size of 2.
        const QString parts = chars.at(glyph).decomposition();
        if (parts.size() != 2) continue;  // not a letter with an accent
        // The base letter must itself be in chars(), and its cell must differ from the accented
        // letter's cell.
        const qsizetype base = chars.indexOf(parts.at(0));
        QVERIFY2(base >= 0, qPrintable(parts));
        QVERIFY2(cellAt(strip, int(glyph)) != cellAt(strip, int(base)),
                 qPrintable(QString(chars.at(glyph))));
        ++accented;
    }
    QCOMPARE(accented, 54);  // every accented letter of Latin-1, and Ÿ
}

// A character the strip lacks is drawn from the strip's own pictures: its blank
// (space) cell with the strip's lit dot at some dot positions, nothing else.
void BitmapFontLabelTest::fallbackCellsUseTheStripsDots() {
    Title title;
    title.label.setAlignment(Qt::AlignLeft);
    title.label.setText(QStringLiteral(u"\u6771\u2602"));  // 東 ☂
    const QImage shot = title.label.grab().toImage();
    const QImage strip = title.label.glyphStrip();
    // Cell 0, the space glyph, is the blank background that the fallback starts from.
    const QImage blank = cellAt(strip, 0);
    // H's top-left dot (x 1 to 2, rows 0 to 1) is a lit dot as the strip draws it.
    const QImage lit_dot = cellAt(strip, static_cast<int>(TitleFont::chars().indexOf(u'H')))
                               .copy(1, 0, 2, 2);  // H's top-left dot
    const auto grid = TitleFont::kDotGrid;
    // For each of the two fallback cells, expected starts as the blank cell and gets the lit dot
    // pasted wherever the drawn cell shows exactly that dot at a grid position.
    for (int cell = 0; cell < 2; ++cell) {
        QImage expected = blank;
        const QImage drawn = cellAt(shot, cell);
        for (int row = 0; row < grid.rows; ++row)
            for (int column = 0; column < grid.columns; ++column) {
                const QRect dot(grid.left + column * grid.pitch, grid.top + row * grid.pitch,
                                grid.dotSize, grid.dotSize);
                if (drawn.copy(dot) == lit_dot)
                    for (int y = 0; y < dot.height(); ++y)
                        for (int x = 0; x < dot.width(); ++x)
                            expected.setPixel(dot.left() + x, dot.top() + y, lit_dot.pixel(x, y));
            }
        // Equality means every pixel outside those lit dots matches the blank cell.
        QCOMPARE(drawn, expected);
        // At least one dot must be lit, or the character would look like a space.
        QVERIFY(drawn != blank);
    }
}

// A bare label with no font applied takes its text colour from the strip's pixel (0, 0).
void BitmapFontLabelTest::colourComesFromTheStripsTopLeftPixel() {
    BitmapFontLabel label;
    QImage strip(32, 10, QImage::Format_RGB32);
    strip.fill(qRgb(200, 10, 10));
    strip.setPixel(0, 0, qRgb(1, 2, 3));
    label.setGlyphStrip(strip);
    QCOMPARE(label.color(), QColor(1, 2, 3));
    // A colour set after the strip replaces the one taken from it.
    label.setColor(Qt::blue);  // the skin's title colour comes afterwards
    QCOMPARE(label.color(), QColor(Qt::blue));
}

// The column count is (inner width + 1) div glyph width. With a frame that gives (174 + 1) div 16
// = 10.
void BitmapFontLabelTest::frameNarrowsTheDisplay() {
    Title title;
    title.label.setFramed(true);  // 174 px inside
    title.label.setText("x");
    // Each change is followed by grab(), which lays the label out again, before columnCount() is
    // read.
    title.label.grab();
    QCOMPARE(title.label.columnCount(), 10);
    title.label.setFramed(false);
    title.label.setBorderWidth(8);  // 160 px inside: (160 + 1) div 16
    title.label.grab();
    QCOMPARE(title.label.columnCount(), 10);
    title.label.setBorderWidth(0);
    // With border 0, no frame and 20 px glyphs: (176 + 1) div 20 = 8.
    title.label.setGlyphWidth(20);
    title.label.grab();
    QCOMPARE(title.label.columnCount(), 8);
}

void BitmapFontLabelTest::resizingWhileHiddenRecutsAStillText() {
    BitmapFontLabel label;  // default size and font cell: few columns
    label.setFramed(false);
    // 64 px leave room for two columns here, so the still text is cut to "Vo".
    label.resize(64, 22);
    label.setText("Vornacle");
    QCOMPARE(label.shownText(), QString("Vo"));
    label.resize(320, 22);  // hidden: no resize event yet
    // grab() on the hidden label cuts the text again for 320 px: 10 columns, so all 8 characters
    // show.
    label.grab();
    QCOMPARE(label.columnCount(), 10);
    QCOMPARE(label.shownText(), QString("Vornacle"));
}

// This test runs in real time. With a 20 ms interval, QTRY_VERIFY_WITH_TIMEOUT processes events
// until two moves have happened or 2 s have passed.
void BitmapFontLabelTest::programTimerDrivesTheScroll() {
    BitmapFontLabel label;  // with its own QTimer
    label.setFramed(false);
    label.resize(176, 22);
    TitleFont::apply(label, titleFontPath());
    label.setScrollInterval(20);
    label.setText("ABCDEFGHIJKLM");
    label.setScrolling(true);
    QVERIFY(label.isTimerRunning());
    // Position 3 means two moves from start position 1.
    QTRY_VERIFY_WITH_TIMEOUT(label.scrollPosition() >= 3, 2000);
    label.setScrolling(false);
    QVERIFY(!label.isTimerRunning());
}

// A hidden label's timer counts as running but does not tick; shown again, the
// label stands where the ticks it missed would have taken it.
void BitmapFontLabelTest::hiddenLabelWakesNobodyAndCatchesUpWhenShown() {
    Title title;
    title.label.setScrollInterval(10);
    title.label.setText("ABCDEFGHIJKLMNOPQ");
    title.label.setScrolling(true);
    title.label.setBlinking(true);
    // Phases go 3, 4, 5, 0, and the scroll moves after 3 and after 5, leaving position 3.
    title.run(4);
    title.label.hide();
    // While hidden, the timer still counts as running, but fire() delivers no tick.
    QVERIFY(title.label.isTimerRunning());
    QVERIFY(!title.timer->fire());
    // At 10 ms per tick, 60 ms hidden is roughly 6 missed ticks, which show() then catches up on.
    QTest::qWait(60);
    title.label.show();
    QVERIFY(title.timer->fire());

    // Ticks taken in all: the scroll moves on odd blink phases only, so the
    // phase and position tell; a label that got them all one by one agrees.
    const int scrolled = title.label.scrollPosition() - 1;
    // That makes at least 4 + 6 + 1 = 11 ticks, and only those on odd phases move, so 11 div 2 = 5
    // moves at the least.
    QVERIFY2(scrolled >= (4 + 6 + 1) / 2, qPrintable(QString::number(scrolled)));
    Title twin;
    twin.label.setScrollInterval(10);
    twin.label.setText("ABCDEFGHIJKLMNOPQ");
    twin.label.setScrolling(true);
    twin.label.setBlinking(true);
    // The twin ticks one at a time until its position and phase match the caught-up label's. It
    // stops after at most 6 * 17 = 102 ticks, six phases times 17 positions.
    for (int ticks = 0;
         ticks < 6 * 17 && (twin.label.scrollPosition() != title.label.scrollPosition() ||
                            twin.label.blinkPhase() != title.label.blinkPhase());
         ++ticks)
        twin.run(1);
    QCOMPARE(twin.label.scrollPosition(), title.label.scrollPosition());
    QCOMPARE(twin.label.blinkPhase(), title.label.blinkPhase());
    // Same position and phase give the same shown text, so catching up lands where single ticks
    // would.
    QCOMPARE(title.label.shownText(), twin.label.shownText());

    // A new text while hidden restarts the scroll: only the ticks after it count.
    title.label.setBlinking(false);
    title.label.hide();
    QTest::qWait(300);
    // The new text puts the position back to 1, so the roughly 30 ticks of the 300 ms wait before
    // it must not count.
    title.label.setText(QString(100, QLatin1Char('X')) + QStringLiteral("END"));
    QTest::qWait(30);
    title.label.show();
    // The 30 ms after setText give about 3 ticks, so the position is at least 4 and below 26, well
    // short of counting the ticks before the new text. The 103-character text cannot wrap within
    // that range.
    QVERIFY2(title.label.scrollPosition() >= 1 + 3 && title.label.scrollPosition() < 1 + 25,
             qPrintable(QString::number(title.label.scrollPosition())));

    title.label.hide();
    // Scrolling switched off while hidden stops the timer, and showing the label again does not
    // restart it.
    title.label.setScrolling(false);
    QVERIFY(!title.label.isTimerRunning());
    title.label.show();
    QVERIFY(!title.timer->fire());
}

void BitmapFontLabelTest::clickEmitsClicked() {
    Title title;
    QSignalSpy clicked(&title.label, &BitmapFontLabel::clicked);
    ControlEvents::press(&title.label, QPoint(10, 10));
    ControlEvents::release(&title.label, QPoint(10, 10));
    ControlEvents::press(&title.label, QPoint(10, 10));
    // The label is 176 px wide, so a release at x = 300 is outside and that press does not count
    // as a click.
    ControlEvents::release(&title.label, QPoint(300, 10));  // released outside
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(BitmapFontLabelTest)
#include "BitmapFontLabelTest.moc"
