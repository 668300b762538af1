#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <memory>

#include "skin/controls/ControlTimer.h"

// A text display drawn with a font of pictures: the glyph strip FontBitmap holds one
// cell of CharWidth pixels per character of FontChars, in the same order. The label
// shows as many characters as fit, padded with FillChar by Alignment, and can scroll
// the text like a marquee (Banner) or make it blink (Blink) on one timer that runs
// only while either is on. Glyph cells are copied unchanged, one block per glyph,
// and the timer repaints only when the visible text changes. While the label is
// hidden (its window hidden, e.g. to the tray) the timer counts as running but
// wakes nobody; shown again, the label catches up the ticks it missed.
class TD3KBitmappedLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QImage FontBitmap READ fontBitmap WRITE setFontBitmap)
    Q_PROPERTY(QString FontChars READ fontChars WRITE setFontChars)
    Q_PROPERTY(int CharWidth READ charWidth WRITE setCharWidth)
    Q_PROPERTY(QChar FillChar READ fillChar WRITE setFillChar)
    Q_PROPERTY(bool UpperCase READ upperCase WRITE setUpperCase)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(bool Banner READ banner WRITE setBanner)
    Q_PROPERTY(int BannerSpeed READ bannerSpeed WRITE setBannerSpeed)
    Q_PROPERTY(bool Blink READ blink WRITE setBlink)
    Q_PROPERTY(TAlignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(TBorderStyle BorderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(TBevelCut BevelInner READ bevelInner WRITE setBevelInner)
    Q_PROPERTY(TBevelCut BevelOuter READ bevelOuter WRITE setBevelOuter)
    Q_PROPERTY(int BorderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(QColor Color READ color WRITE setColor)

public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)
    // bsSingle draws a one-pixel frame outside the client area.
    enum TBorderStyle { bsNone, bsSingle };
    Q_ENUM(TBorderStyle)
    enum TBevelCut { bvNone, bvLowered, bvRaised };
    Q_ENUM(TBevelCut)

    static constexpr int kDefaultCharWidth = 32;
    static constexpr int kDefaultBannerSpeed_ms = 300;

    explicit TD3KBitmappedLabel(QWidget* parent = nullptr);
    ~TD3KBitmappedLabel() override;

    // Codes 32..95, 255, 97..122, 250, 251, 252 (Windows-1252), 94 characters.
    static QString defaultFontChars();

    // Copies the strip; a non-empty strip sets Color to its top-left pixel.
    const QImage& fontBitmap() const { return font_bitmap_; }
    void setFontBitmap(const QImage& strip);
    const QString& fontChars() const { return font_chars_; }
    void setFontChars(const QString& chars);
    // Values below 1 are ignored.
    int charWidth() const { return char_width_; }
    void setCharWidth(int width);
    // Padding character, also drawn for characters the font lacks; NUL: no padding.
    QChar fillChar() const { return fill_char_; }
    void setFillChar(QChar fill);
    // Upper-cases with the widget's locale (QWidget::locale()).
    bool upperCase() const { return upper_case_; }
    void setUpperCase(bool on);

    // Setting Text (even the same text) restarts the scroll at the first character
    // and the blink cycle, and shows the text from its start.
    const QString& text() const { return text_; }
    void setText(const QString& text);
    bool banner() const { return banner_; }
    void setBanner(bool on);
    int bannerSpeed() const { return banner_speed_ms_; }
    void setBannerSpeed(int interval_ms);
    bool blink() const { return blink_; }
    void setBlink(bool on);

    TAlignment alignment() const { return alignment_; }
    void setAlignment(TAlignment alignment);
    TBorderStyle borderStyle() const { return border_style_; }
    void setBorderStyle(TBorderStyle style);
    TBevelCut bevelInner() const { return bevel_inner_; }
    void setBevelInner(TBevelCut cut);
    TBevelCut bevelOuter() const { return bevel_outer_; }
    void setBevelOuter(TBevelCut cut);
    int borderWidth() const { return border_width_; }
    void setBorderWidth(int width);
    QColor color() const { return color_; }
    void setColor(const QColor& color);

    // --- Display state (read-only) --------------------------------------------------
    // Character columns that fit (0 until first computed).
    int columnCount() const { return columns_; }
    // The window of Text currently shown, before case mapping and padding.
    const QString& shownText() const { return shown_text_; }
    // The characters painted: shownText cut to the columns, cased and padded.
    QString paintedText() const;
    // 1-based index into Text where the scrolled window starts.
    int scrollPosition() const { return scroll_position_; }
    // 0..5; the text is blank in phases 0 and 1 while Blink is on.
    int blinkPhase() const { return blink_phase_; }
    bool isTimerRunning() const { return ticking_; }

    // Replaces the scroll/blink timer (tests pass a ManualControlTimer); a running
    // timer's state is carried over.
    void setTimer(std::unique_ptr<vornacle::ControlTimer> timer);

signals:
    void OnClick(TD3KBitmappedLabel* sender);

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

    QImage font_bitmap_;
    QPixmap glyph_strip_;  // the strip ready for block copies
    QString font_chars_;
    int char_width_ = kDefaultCharWidth;
    QChar fill_char_ = QLatin1Char(' ');
    bool upper_case_ = true;
    QString text_;
    bool banner_ = false;
    int banner_speed_ms_ = kDefaultBannerSpeed_ms;
    bool blink_ = false;
    TAlignment alignment_ = taCenter;
    TBorderStyle border_style_ = bsSingle;
    TBevelCut bevel_inner_ = bvNone;
    TBevelCut bevel_outer_ = bvNone;
    int border_width_ = 0;
    QColor color_;

    int columns_ = 0;
    QSize columns_size_;  // the size columns_ was computed for
    int scroll_position_ = 1;
    QString shown_text_;
    int blink_phase_ = 2;
    bool pressed_ = false;
    std::unique_ptr<vornacle::ControlTimer> timer_;
    bool ticking_ = false;                // Banner or Blink on: the timer runs (maybe suspended)
    bool suspended_ = false;              // hidden since the last hide event: the timer is idle
    QElapsedTimer ticking_while_hidden_;  // since the timer (re)started while hidden
    qint64 hidden_ticks_taken_ = 0;       // of those, the ticks already caught up
};
