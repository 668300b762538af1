#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <memory>

#include "skin/controls/ControlTimer.h"
#include "skin/controls/LedDotGrid.h"
#include "skin/controls/LedGlyphCache.h"

namespace vornacle {

// A text display drawn with a font of pictures: the glyph strip holds one cell of
// glyphWidth pixels per character of glyphChars, in the same order. A strip of LED
// dots can say where its dots sit (dotGrid): characters it lacks are then drawn in
// the same dots from a scalable font (LedGlyphCache). The label shows as many
// characters as fit, padded with padChar by its alignment, and can scroll the text
// like a marquee (scrolling) or make it blink (blinking) on one timer that runs only
// while either is on. Glyph cells are copied unchanged, one block per glyph, and the
// timer repaints only when the visible text changes. While the label is hidden (its
// window hidden, e.g. to the tray) the timer counts as running but wakes nobody;
// shown again, the label catches up the ticks it missed.
class BitmapFontLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QImage glyphStrip READ glyphStrip WRITE setGlyphStrip)
    Q_PROPERTY(QString glyphChars READ glyphChars WRITE setGlyphChars)
    Q_PROPERTY(int glyphWidth READ glyphWidth WRITE setGlyphWidth)
    Q_PROPERTY(QChar padChar READ padChar WRITE setPadChar)
    Q_PROPERTY(bool upperCase READ upperCase WRITE setUpperCase)
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(bool scrolling READ scrolling WRITE setScrolling)
    Q_PROPERTY(int scrollInterval READ scrollInterval WRITE setScrollInterval)
    Q_PROPERTY(bool blinking READ blinking WRITE setBlinking)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool framed READ framed WRITE setFramed)
    Q_PROPERTY(Bevel bevelInner READ bevelInner WRITE setBevelInner)
    Q_PROPERTY(Bevel bevelOuter READ bevelOuter WRITE setBevelOuter)
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    // A one-pixel edge in the palette's light and dark colours: Raised has light top
    // and left sides and dark bottom and right ones, Sunken the other way round.
    enum class Bevel { None, Sunken, Raised };
    Q_ENUM(Bevel)

    static constexpr int kDefaultGlyphWidth = 32;
    static constexpr int kDefaultScrollInterval_ms = 300;

    explicit BitmapFontLabel(QWidget* parent = nullptr);
    ~BitmapFontLabel() override;

    // Codes 32..95, 255, 97..122, 250, 251, 252 (Windows-1252), 94 characters.
    static QString defaultGlyphChars();

    // Copies the strip; a non-empty strip sets the colour to its top-left pixel.
    const QImage& glyphStrip() const { return glyphStrip_; }
    void setGlyphStrip(const QImage& strip);
    const QString& glyphChars() const { return glyphChars_; }
    void setGlyphChars(const QString& chars);
    // Values below 1 are ignored.
    int glyphWidth() const { return glyphWidth_; }
    void setGlyphWidth(int width);
    // Padding character, also drawn for characters the font lacks when it has no dot
    // grid; NUL: no padding.
    QChar padChar() const { return padChar_; }
    void setPadChar(QChar pad);
    // Where the strip's dots sit; a null grid (the default): the strip is a picture
    // font, and a character it lacks shows as padChar.
    const LedDotGrid& dotGrid() const { return dotGrid_; }
    void setDotGrid(const LedDotGrid& grid);
    // Upper-cases with the widget's locale (QWidget::locale()), one character for one:
    // a letter without a single upper-case letter (ß) stays as it is, so that the
    // text keeps its length and fills the same cells.
    bool upperCase() const { return upperCase_; }
    void setUpperCase(bool on);

    // Setting the text (even the same text) restarts the scroll at the first
    // character and the blink cycle, and shows the text from its start.
    const QString& text() const { return text_; }
    void setText(const QString& text);
    bool scrolling() const { return scrolling_; }
    void setScrolling(bool on);
    // The timer's interval in ms, for scrolling and blinking alike.
    int scrollInterval() const { return scrollInterval_; }
    void setScrollInterval(int interval_ms);
    bool blinking() const { return blinking_; }
    void setBlinking(bool on);

    // Where padding puts a text shorter than the display: Qt::AlignLeft,
    // Qt::AlignRight or Qt::AlignHCenter (the odd pad character goes before).
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    // A one-pixel frame outside the client area.
    bool framed() const { return framed_; }
    void setFramed(bool on);
    Bevel bevelInner() const { return bevelInner_; }
    void setBevelInner(Bevel bevel);
    Bevel bevelOuter() const { return bevelOuter_; }
    void setBevelOuter(Bevel bevel);
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int width);
    QColor color() const { return color_; }
    void setColor(const QColor& color);

    // --- Display state (read-only) --------------------------------------------------
    // Character columns that fit (0 until first computed).
    int columnCount() const { return columns_; }
    // The window of the text currently shown, before case mapping and padding.
    const QString& shownText() const { return shownText_; }
    // The characters painted: shownText cut to the columns, cased and padded.
    QString paintedText() const;
    // 1-based index into the text where the scrolled window starts.
    int scrollPosition() const { return scrollPosition_; }
    // 0..5; the text is blank in phases 0 and 1 while blinking.
    int blinkPhase() const { return blinkPhase_; }
    bool isTimerRunning() const { return ticking_; }

    // Replaces the scroll/blink timer (tests pass a ManualControlTimer); a running
    // timer's state is carried over.
    void setTimer(std::unique_ptr<ControlTimer> timer);

signals:
    // A left press and release, both inside the label.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void tick();
    // One tick's step of the blink phase and scroll position; returns the text
    // to show, or a null string when there is nothing to scroll or blink.
    QString advance();
    void runTimer(bool on);
    // Takes the ticks a hidden label has missed so far, without painting.
    void catchUpHiddenTicks();
    void applyTimer();
    void showTextFromStart();
    void invalidateColumns();
    void refreshColumns();
    int frameWidth() const;
    QRect displayArea() const;
    int columnsForWidth(int width) const;
    void drawFrame(QPainter& painter) const;
    void resetLedGlyphs();

    QImage glyphStrip_;
    QPixmap glyphPixmap_;  // the strip ready for block copies
    QString glyphChars_;
    int glyphWidth_ = kDefaultGlyphWidth;
    LedDotGrid dotGrid_;
    LedGlyphCache ledGlyphs_;  // cells for the characters the strip lacks
    QChar padChar_ = QLatin1Char(' ');
    bool upperCase_ = true;
    QString text_;
    bool scrolling_ = false;
    int scrollInterval_ = kDefaultScrollInterval_ms;
    bool blinking_ = false;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
    bool framed_ = true;
    Bevel bevelInner_ = Bevel::None;
    Bevel bevelOuter_ = Bevel::None;
    int borderWidth_ = 0;
    QColor color_;

    int columns_ = 0;
    QSize columnsSize_;  // the size columns_ was computed for
    int scrollPosition_ = 1;
    QString shownText_;
    int blinkPhase_ = 2;
    bool pressed_ = false;
    std::unique_ptr<ControlTimer> timer_;
    bool ticking_ = false;              // scrolling or blinking: the timer runs (maybe suspended)
    bool suspended_ = false;            // hidden since the last hide event: the timer is idle
    QElapsedTimer tickingWhileHidden_;  // since the timer (re)started while hidden
    qint64 hiddenTicksTaken_ = 0;       // of those, the ticks already caught up
};

}  // namespace vornacle
