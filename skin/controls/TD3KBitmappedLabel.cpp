/*
 * Implements a label that draws text from a strip of glyph pictures and can scroll or blink it on
 * one timer. Most setters store a property, reset the cached column count when the geometry
 * changes, and call update(). Setters that change the text state first call catchUpHiddenTicks, so
 * ticks missed while hidden are applied under the old state. Each tick asks advance() for the next
 * window of text and repaints only when that window changes. While the label is hidden, runTimer
 * stops the real timer and starts an elapsed clock, and catchUpHiddenTicks later replays the
 * missed ticks through advance() without painting.
 */
#include "TD3KBitmappedLabel.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include "skin/controls/QtControlTimer.h"

TD3KBitmappedLabel::TD3KBitmappedLabel(QWidget* parent)
    : QWidget(parent), font_chars_(defaultFontChars()), text_(QStringLiteral("Hi there!")) {
    // A font bitmap set later replaces this colour with the strip's top-left pixel.
    color_ = palette().color(QPalette::Window);
    // Every pixel of the control is painted, so the timer's repaints need no erase.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The timer must exist before any setter reaches runTimer. ticking_ is still false here, so
    // the timer is not started.
    setTimer(std::make_unique<vornacle::QtControlTimer>());
    // Computes the columns for the initial size and cuts the default text to fit them.
    showTextFromStart();
}

// Stops the timer before the members go, so its tick handler, which captures this, is not called
// during destruction.
TD3KBitmappedLabel::~TD3KBitmappedLabel() { timer_->stop(); }

// ticking_ records the requested state even while the label is suspended. A visible label runs the
// real timer at the banner speed. A suspended or switched-off label stops the real timer instead.
void TD3KBitmappedLabel::runTimer(bool on) {
    ticking_ = on;
    if (on && !suspended_) {
        timer_->start(banner_speed_ms_);
        return;
    }
    timer_->stop();
    // A timer started while hidden counts its missed ticks from now.
    hidden_ticks_taken_ = 0;
    if (on)
        ticking_while_hidden_.start();
    else
        ticking_while_hidden_.invalidate();
}

// Example: at 300 ms per tick, 1000 ms hidden gives due = 3, and with 1 tick taken already, missed
// = 2. With a 4-character text the state repeats every 24 ticks, so 50 missed ticks reduce to 2
// calls of advance().
void TD3KBitmappedLabel::catchUpHiddenTicks() {
    if (!suspended_ || !ticking_ || !ticking_while_hidden_.isValid()) return;
    const qint64 due = ticking_while_hidden_.elapsed() / banner_speed_ms_;
    const qint64 missed = due - hidden_ticks_taken_;
    hidden_ticks_taken_ = due;
    if (text_.isEmpty()) return;
    // The state repeats after six ticks (the blink cycle) times the text's length at most.
    QString chosen;
    // Only the last non-null result matters. If the reduced count is 0, shown_text_ is left as it
    // was.
    for (qint64 i = missed % (6 * text_.size()); i > 0; --i) chosen = advance();
    if (!chosen.isNull()) shown_text_ = chosen;
}

// The order of these codes must match the glyph order in the strip, because a character's cell
// starts at its index here times CharWidth.
QString TD3KBitmappedLabel::defaultFontChars() {
    QString chars;
    for (char16_t code = 32; code <= 95; ++code) chars += QChar(code);
    chars += QChar(char16_t{255});
    for (char16_t code = 97; code <= 122; ++code) chars += QChar(code);
    chars += QChar(char16_t{250});
    chars += QChar(char16_t{251});
    chars += QChar(char16_t{252});
    return chars;
}

// --- Font ---------------------------------------------------------------------------

void TD3KBitmappedLabel::setFontBitmap(const QImage& strip) {
    // Takes a deep copy, so later changes to the caller's image do not reach the label. The pixmap
    // is built once here, so painting only does block copies.
    font_bitmap_ = strip.copy();
    if (font_bitmap_.isNull()) {
        glyph_strip_ = QPixmap();
    } else {
        // color_ fills the display area around the glyph block, so the area takes the colour of
        // the strip's corner.
        color_ = QColor::fromRgb(font_bitmap_.pixel(0, 0));
        glyph_strip_ = QPixmap::fromImage(font_bitmap_);
    }
    update();
}

void TD3KBitmappedLabel::setFontChars(const QString& chars) {
    if (chars == font_chars_) return;
    font_chars_ = chars;
    update();
}

void TD3KBitmappedLabel::setCharWidth(int width) {
    // A width below 1 would make columnsForWidth divide by zero.
    if (width < 1 || width == char_width_) return;
    char_width_ = width;
    invalidateColumns();
    update();
}

void TD3KBitmappedLabel::setFillChar(QChar fill) {
    fill_char_ = fill;
    update();
}

void TD3KBitmappedLabel::setUpperCase(bool on) {
    upper_case_ = on;
    update();
}

// --- Text, scrolling and blinking ----------------------------------------------------

void TD3KBitmappedLabel::setText(const QString& text) {
    catchUpHiddenTicks();  // the ticks before the new text count no more
    text_ = text;
    // Phases 0 and 1 are blank. Starting at 2 means the first tick moves to phase 3, so the text
    // stays visible.
    scroll_position_ = 1;
    blink_phase_ = 2;
    showTextFromStart();
    update();
}

void TD3KBitmappedLabel::setBanner(bool on) {
    catchUpHiddenTicks();
    scroll_position_ = 1;
    if (on != banner_) {
        // Stopping first resets the hidden-tick count and clock, so applyTimer starts counting
        // again under the new mode.
        runTimer(false);
        banner_ = on;
        applyTimer();
    }
    showTextFromStart();
    update();
}

void TD3KBitmappedLabel::setBannerSpeed(int interval_ms) {
    if (interval_ms < 1) return;  // a zero interval would spin the event loop
    catchUpHiddenTicks();         // at the old speed
    banner_speed_ms_ = interval_ms;
    // Restarting applies the new interval. It also resets the hidden-tick count, whose ticks were
    // just taken at the old speed.
    if (banner_ || blink_) runTimer(true);
}

void TD3KBitmappedLabel::setBlink(bool on) {
    catchUpHiddenTicks();
    // The blink cycle restarts on every call, even when Blink is unchanged.
    blink_phase_ = 2;
    if (on == blink_) return;
    runTimer(false);
    blink_ = on;
    applyTimer();
    // Switched off in a blank phase with nothing else ticking, the display would
    // stay blank: show the text again.
    if (!blink_ && !banner_) showTextFromStart();
    update();
}

void TD3KBitmappedLabel::applyTimer() { runTimer(banner_ || blink_); }

void TD3KBitmappedLabel::showTextFromStart() {
    refreshColumns();
    // With no columns yet, the whole text is kept; paintedText cuts it when painting.
    shown_text_ = columns_ > 0 ? text_.left(columns_) : text_;
}

void TD3KBitmappedLabel::setTimer(std::unique_ptr<vornacle::ControlTimer> timer) {
    if (timer_) timer_->stop();
    timer_ = std::move(timer);
    timer_->setTickHandler([this] { tick(); });
    // The new timer is started only if the label is ticking and visible; a suspended label keeps
    // counting by the elapsed clock.
    if (ticking_ && !suspended_) timer_->start(banner_speed_ms_);
}

void TD3KBitmappedLabel::hideEvent(QHideEvent*) {
    // Nothing of a hidden label can be seen: its ticks need not wake the program.
    if (suspended_) return;  // already counting the ticks it misses
    suspended_ = true;
    // While suspended, runTimer(true) stops the real timer and starts the elapsed clock.
    if (ticking_) runTimer(true);
}

void TD3KBitmappedLabel::showEvent(QShowEvent*) {
    if (!suspended_) return;
    // This must run before suspended_ is cleared, because catchUpHiddenTicks does nothing unless
    // the label is suspended.
    catchUpHiddenTicks();
    suspended_ = false;
    if (ticking_) runTimer(true);
}

void TD3KBitmappedLabel::tick() {
    const QString chosen = advance();
    // A null result (empty text or no columns) keeps the current display.
    if (!chosen.isNull() && chosen != shown_text_) {
        shown_text_ = chosen;
        // Painted and sent at once, in the wake-up of the tick itself: update()
        // would post a request that costs the event loop another pass.
        repaint();
    }
}

QString TD3KBitmappedLabel::advance() {
    refreshColumns();
    if (text_.isEmpty() || columns_ <= 0) return {};

    // With Blink on, the phases run 3, 4, 5, 0, 1, 2 from a reset: four shown and two blank.
    blink_phase_ = (blink_phase_ + 1) % 6;
    QString chosen;
    if (blink_ && blink_phase_ < 2) {
        chosen = QString(columns_, fill_char_);
    } else if (banner_) {
        // The text runs round without a gap, repeated when shorter than the display.
        chosen = text_.mid(scroll_position_ - 1);
        while (chosen.size() < columns_) chosen += text_;
        chosen.truncate(columns_);
    } else {
        chosen = text_.left(columns_);
    }

    // While blinking, the scroll advances only on phases 1, 3 and 5, so the banner moves at half
    // speed.
    if (banner_ && (!blink_ || blink_phase_ % 2 == 1)) {
        ++scroll_position_;
        if (scroll_position_ > text_.size()) scroll_position_ = 1;
    }
    return chosen;
}

// --- Frame --------------------------------------------------------------------------

void TD3KBitmappedLabel::setAlignment(TAlignment alignment) {
    alignment_ = alignment;
    update();
}

void TD3KBitmappedLabel::setBorderStyle(TBorderStyle style) {
    border_style_ = style;
    invalidateColumns();
    update();
}

void TD3KBitmappedLabel::setBevelInner(TBevelCut cut) {
    bevel_inner_ = cut;
    invalidateColumns();
    update();
}

void TD3KBitmappedLabel::setBevelOuter(TBevelCut cut) {
    bevel_outer_ = cut;
    invalidateColumns();
    update();
}

void TD3KBitmappedLabel::setBorderWidth(int width) {
    // Negative widths are stored as 0.
    border_width_ = std::max(width, 0);
    invalidateColumns();
    update();
}

void TD3KBitmappedLabel::setColor(const QColor& color) {
    color_ = color;
    update();
}

void TD3KBitmappedLabel::invalidateColumns() {
    // Recomputed from the new geometry on the next paint or tick.
    columns_ = 0;
}

int TD3KBitmappedLabel::frameWidth() const { return border_style_ == bsSingle ? 1 : 0; }

QRect TD3KBitmappedLabel::displayArea() const {
    // Example: bsSingle, a raised outer bevel, BorderWidth 2 and no inner bevel give an inset of 1
    // + 1 + 2 + 0 = 4 on each side.
    const int inset = frameWidth() + (bevel_outer_ != bvNone ? 1 : 0) + border_width_ +
                      (bevel_inner_ != bvNone ? 1 : 0);
    return rect().adjusted(inset, inset, -inset, -inset);
}

int TD3KBitmappedLabel::columnsForWidth(int width) const {
    // Example: a width of 63 with CharWidth 32 gives 64 / 32 = 2 columns. A display area smaller
    // than its insets counts as 0.
    return std::max(width + 1, 0) / char_width_;
}

void TD3KBitmappedLabel::resizeEvent(QResizeEvent*) { refreshColumns(); }

void TD3KBitmappedLabel::refreshColumns() {
    // Also catches a resize while hidden, whose event comes only when shown.
    if (columns_ != 0 && size() == columns_size_) return;
    columns_size_ = size();
    const int old_columns = columns_;
    // Example: at 200 pixels wide with a single frame, the area is 198 wide, so 199 / 32 = 6
    // columns.
    columns_ = columnsForWidth(displayArea().width());
    // A still text is cut to the new width; a running one is re-cut on the next tick.
    if (columns_ != old_columns && !banner_ && !blink_) shown_text_ = text_.left(columns_);
}

void TD3KBitmappedLabel::drawFrame(QPainter& painter) const {
    QRect area = rect();
    // Each edge drawn here shrinks area by one pixel. The order frame, outer bevel, border, inner
    // bevel matches the insets summed in displayArea.
    const auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone) return;
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        const QColor top_left = cut == bvRaised ? light : dark;
        const QColor bottom_right = cut == bvRaised ? dark : light;
        painter.fillRect(area.left(), area.top(), area.width(), 1, top_left);
        painter.fillRect(area.left(), area.top(), 1, area.height(), top_left);
        painter.fillRect(area.left(), area.bottom(), area.width(), 1, bottom_right);
        painter.fillRect(area.right(), area.top(), 1, area.height(), bottom_right);
        area.adjust(1, 1, -1, -1);
    };
    if (border_style_ == bsSingle) {
        painter.setPen(palette().color(QPalette::Shadow));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen outlines a rectangle one pixel larger than given, so the adjusted
        // rectangle keeps the frame inside the widget.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        area.adjust(1, 1, -1, -1);
    }
    bevel(bevel_outer_);
    if (border_width_ > 0) {
        const int b = border_width_;
        painter.fillRect(area.left(), area.top(), area.width(), b, color_);
        // bottom() is inclusive, so this strip ends on area.bottom().
        painter.fillRect(area.left(), area.bottom() - b + 1, area.width(), b, color_);
        painter.fillRect(area.left(), area.top(), b, area.height(), color_);
        painter.fillRect(area.right() - b + 1, area.top(), b, area.height(), color_);
        area.adjust(b, b, -b, -b);
    }
    bevel(bevel_inner_);
}

// --- Painting -----------------------------------------------------------------------

QString TD3KBitmappedLabel::paintedText() const {
    QString s = shown_text_.left(std::max(columns_, 0));
    if (upper_case_) s = locale().toUpper(s);
    // A NUL fill character turns padding off.
    if (fill_char_ != QChar(u'\0') && s.size() < columns_) {
        const int missing = columns_ - static_cast<int>(s.size());
        int before = 0;
        switch (alignment_) {
            case taLeftJustify:
                before = 0;
                break;
            case taRightJustify:
                before = missing;
                break;
            case taCenter:
                // Example: 3 missing columns put 2 fill characters before the text and 1 after.
                before = (missing + 1) / 2;
                break;  // the odd one goes before
        }
        s = QString(before, fill_char_) + s + QString(missing - before, fill_char_);
    }
    return s;
}

void TD3KBitmappedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(painter);
    const QRect area = displayArea();
    if (area.isEmpty()) return;
    const int w = area.width() + 1;
    const int h = area.height() + 1;
    refreshColumns();  // w div CharWidth
    // Without a strip or a character list, only the colour is painted.
    if (glyph_strip_.isNull() || font_chars_.isEmpty()) {
        painter.fillRect(area, color_);
        return;
    }

    const QString s = paintedText();
    const int strip_height = glyph_strip_.height();
    const int block_width = static_cast<int>(s.size()) * char_width_;
    // Example: area left 1, w = 199 and 6 glyphs of 32 pixels give a block width of 192 and a left
    // edge of 1 + 7 / 2 = 4.
    const int block_left = area.left() + (w - block_width) / 2;
    const int block_top = area.top() + (h - strip_height) / 2 - 1;
    const QRect block(block_left, block_top, block_width, strip_height);

    // Colour around the glyph block; the glyph cells bring their own background.
    painter.setClipRect(area);
    // The left and right fills cover the full height; the top and bottom fills cover only the
    // block's width.
    painter.fillRect(QRect(area.left(), area.top(), block.left() - area.left(), area.height()),
                     color_);
    painter.fillRect(
        QRect(block.right() + 1, area.top(), area.right() - block.right(), area.height()), color_);
    painter.fillRect(QRect(block.left(), area.top(), block.width(), block.top() - area.top()),
                     color_);
    painter.fillRect(
        QRect(block.left(), block.bottom() + 1, block.width(), area.bottom() - block.bottom()),
        color_);

    // Source mode copies glyph pixels, alpha included, instead of blending them over the fills.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const qsizetype fill_index = font_chars_.indexOf(fill_char_);
    int x = block_left;
    for (QChar c : s) {
        qsizetype index = font_chars_.indexOf(c);
        // Characters missing from FontChars are drawn with the fill character's glyph.
        if (index < 0) index = fill_index;
        if (index < 0) continue;  // neither glyph nor fill glyph: no cell
        painter.drawPixmap(x, block_top, glyph_strip_, static_cast<int>(index) * char_width_, 0,
                           char_width_, strip_height);
        // x moves only for drawn cells, so skipped characters close up toward the left.
        x += char_width_;
    }
    // Characters without any glyph leave the end of the block empty.
    if (x < block.right() + 1)
        painter.fillRect(QRect(x, block.top(), block.right() + 1 - x, block.height()), color_);
}

// --- Mouse --------------------------------------------------------------------------

void TD3KBitmappedLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void TD3KBitmappedLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press and a left release inside the widget. Any release clears the
    // press.
    const bool was_pressed = pressed_;
    pressed_ = false;
    if (was_pressed && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        emit OnClick(this);
}
