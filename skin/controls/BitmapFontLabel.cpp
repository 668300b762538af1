#include "skin/controls/BitmapFontLabel.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include "skin/controls/QtControlTimer.h"

namespace vornacle {

BitmapFontLabel::BitmapFontLabel(QWidget* parent)
    : QWidget(parent), glyphChars_(defaultGlyphChars()), text_(QStringLiteral("Hi there!")) {
    color_ = palette().color(QPalette::Window);
    // Every pixel of the control is painted, so the timer's repaints need no erase.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setTimer(std::make_unique<QtControlTimer>());
    showTextFromStart();
}

BitmapFontLabel::~BitmapFontLabel() { timer_->stop(); }

void BitmapFontLabel::runTimer(bool on) {
    ticking_ = on;
    if (on && !suspended_) {
        timer_->start(scrollInterval_);
        return;
    }
    timer_->stop();
    // A timer started while hidden counts its missed ticks from now.
    hiddenTicksTaken_ = 0;
    if (on)
        tickingWhileHidden_.start();
    else
        tickingWhileHidden_.invalidate();
}

void BitmapFontLabel::catchUpHiddenTicks() {
    if (!suspended_ || !ticking_ || !tickingWhileHidden_.isValid()) return;
    const qint64 due = tickingWhileHidden_.elapsed() / scrollInterval_;
    const qint64 missed = due - hiddenTicksTaken_;
    hiddenTicksTaken_ = due;
    if (text_.isEmpty()) return;
    // The state repeats after six ticks (the blink cycle) times the text's length at most.
    QString chosen;
    for (qint64 i = missed % (6 * text_.size()); i > 0; --i) chosen = advance();
    if (!chosen.isNull()) shownText_ = chosen;
}

QString BitmapFontLabel::defaultGlyphChars() {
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

void BitmapFontLabel::setGlyphStrip(const QImage& strip) {
    glyphStrip_ = strip.copy();
    if (glyphStrip_.isNull()) {
        glyphPixmap_ = QPixmap();
    } else {
        color_ = QColor::fromRgb(glyphStrip_.pixel(0, 0));
        glyphPixmap_ = QPixmap::fromImage(glyphStrip_);
    }
    resetLedGlyphs();
    update();
}

void BitmapFontLabel::setGlyphChars(const QString& chars) {
    if (chars == glyphChars_) return;
    glyphChars_ = chars;
    update();
}

void BitmapFontLabel::setGlyphWidth(int width) {
    if (width < 1 || width == glyphWidth_) return;
    glyphWidth_ = width;
    resetLedGlyphs();
    invalidateColumns();
    update();
}

void BitmapFontLabel::setDotGrid(const LedDotGrid& grid) {
    if (grid == dotGrid_) return;
    dotGrid_ = grid;
    resetLedGlyphs();
    update();
}

void BitmapFontLabel::resetLedGlyphs() {
    ledGlyphs_.setStrip(dotGrid_.isNull() ? QImage() : glyphStrip_, glyphWidth_, dotGrid_);
}

void BitmapFontLabel::setPadChar(QChar pad) {
    padChar_ = pad;
    update();
}

void BitmapFontLabel::setUpperCase(bool on) {
    upperCase_ = on;
    update();
}

// --- Text, scrolling and blinking ----------------------------------------------------

void BitmapFontLabel::setText(const QString& text) {
    catchUpHiddenTicks();  // the ticks before the new text count no more
    text_ = text;
    scrollPosition_ = 1;
    blinkPhase_ = 2;
    showTextFromStart();
    update();
}

void BitmapFontLabel::setScrolling(bool on) {
    catchUpHiddenTicks();
    scrollPosition_ = 1;
    if (on != scrolling_) {
        runTimer(false);
        scrolling_ = on;
        applyTimer();
    }
    showTextFromStart();
    update();
}

void BitmapFontLabel::setScrollInterval(int interval_ms) {
    if (interval_ms < 1) return;  // a zero interval would spin the event loop
    catchUpHiddenTicks();         // at the old speed
    scrollInterval_ = interval_ms;
    if (scrolling_ || blinking_) runTimer(true);
}

void BitmapFontLabel::setBlinking(bool on) {
    catchUpHiddenTicks();
    blinkPhase_ = 2;
    if (on == blinking_) return;
    runTimer(false);
    blinking_ = on;
    applyTimer();
    // Switched off in a blank phase with nothing else ticking, the display would
    // stay blank: show the text again.
    if (!blinking_ && !scrolling_) showTextFromStart();
    update();
}

void BitmapFontLabel::applyTimer() { runTimer(scrolling_ || blinking_); }

void BitmapFontLabel::showTextFromStart() {
    refreshColumns();
    shownText_ = columns_ > 0 ? text_.left(columns_) : text_;
}

void BitmapFontLabel::setTimer(std::unique_ptr<ControlTimer> timer) {
    if (timer_) timer_->stop();
    timer_ = std::move(timer);
    timer_->setTickHandler([this] { tick(); });
    if (ticking_ && !suspended_) timer_->start(scrollInterval_);
}

void BitmapFontLabel::hideEvent(QHideEvent*) {
    // Nothing of a hidden label can be seen: its ticks need not wake the program.
    if (suspended_) return;  // already counting the ticks it misses
    suspended_ = true;
    if (ticking_) runTimer(true);
}

void BitmapFontLabel::showEvent(QShowEvent*) {
    if (!suspended_) return;
    catchUpHiddenTicks();
    suspended_ = false;
    if (ticking_) runTimer(true);
}

void BitmapFontLabel::tick() {
    const QString chosen = advance();
    if (!chosen.isNull() && chosen != shownText_) {
        shownText_ = chosen;
        // Painted and sent at once, in the wake-up of the tick itself: update()
        // would post a request that costs the event loop another pass.
        repaint();
    }
}

QString BitmapFontLabel::advance() {
    refreshColumns();
    if (text_.isEmpty() || columns_ <= 0) return {};

    blinkPhase_ = (blinkPhase_ + 1) % 6;
    QString chosen;
    if (blinking_ && blinkPhase_ < 2) {
        chosen = QString(columns_, padChar_);
    } else if (scrolling_) {
        // The text runs round without a gap, repeated when shorter than the display.
        chosen = text_.mid(scrollPosition_ - 1);
        while (chosen.size() < columns_) chosen += text_;
        chosen.truncate(columns_);
    } else {
        chosen = text_.left(columns_);
    }

    if (scrolling_ && (!blinking_ || blinkPhase_ % 2 == 1)) {
        ++scrollPosition_;
        if (scrollPosition_ > text_.size()) scrollPosition_ = 1;
    }
    return chosen;
}

// --- Frame --------------------------------------------------------------------------

void BitmapFontLabel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void BitmapFontLabel::setFramed(bool on) {
    framed_ = on;
    invalidateColumns();
    update();
}

void BitmapFontLabel::setBevelInner(Bevel bevel) {
    bevelInner_ = bevel;
    invalidateColumns();
    update();
}

void BitmapFontLabel::setBevelOuter(Bevel bevel) {
    bevelOuter_ = bevel;
    invalidateColumns();
    update();
}

void BitmapFontLabel::setBorderWidth(int width) {
    borderWidth_ = std::max(width, 0);
    invalidateColumns();
    update();
}

void BitmapFontLabel::setColor(const QColor& color) {
    color_ = color;
    update();
}

void BitmapFontLabel::invalidateColumns() {
    // Recomputed from the new geometry on the next paint or tick.
    columns_ = 0;
}

int BitmapFontLabel::frameWidth() const { return framed_ ? 1 : 0; }

QRect BitmapFontLabel::displayArea() const {
    const int inset = frameWidth() + (bevelOuter_ != Bevel::None ? 1 : 0) + borderWidth_ +
                      (bevelInner_ != Bevel::None ? 1 : 0);
    return rect().adjusted(inset, inset, -inset, -inset);
}

int BitmapFontLabel::columnsForWidth(int width) const {
    return std::max(width + 1, 0) / glyphWidth_;
}

void BitmapFontLabel::resizeEvent(QResizeEvent*) { refreshColumns(); }

void BitmapFontLabel::refreshColumns() {
    // Also catches a resize while hidden, whose event comes only when shown.
    if (columns_ != 0 && size() == columnsSize_) return;
    columnsSize_ = size();
    const int old_columns = columns_;
    columns_ = columnsForWidth(displayArea().width());
    // A still text is cut to the new width; a running one is re-cut on the next tick.
    if (columns_ != old_columns && !scrolling_ && !blinking_) shownText_ = text_.left(columns_);
}

void BitmapFontLabel::drawFrame(QPainter& painter) const {
    QRect area = rect();
    const auto bevel = [&](Bevel kind) {
        if (kind == Bevel::None) return;
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        const QColor top_left = kind == Bevel::Raised ? light : dark;
        const QColor bottom_right = kind == Bevel::Raised ? dark : light;
        painter.fillRect(area.left(), area.top(), area.width(), 1, top_left);
        painter.fillRect(area.left(), area.top(), 1, area.height(), top_left);
        painter.fillRect(area.left(), area.bottom(), area.width(), 1, bottom_right);
        painter.fillRect(area.right(), area.top(), 1, area.height(), bottom_right);
        area.adjust(1, 1, -1, -1);
    };
    if (framed_) {
        painter.setPen(palette().color(QPalette::Shadow));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        area.adjust(1, 1, -1, -1);
    }
    bevel(bevelOuter_);
    if (borderWidth_ > 0) {
        const int b = borderWidth_;
        painter.fillRect(area.left(), area.top(), area.width(), b, color_);
        painter.fillRect(area.left(), area.bottom() - b + 1, area.width(), b, color_);
        painter.fillRect(area.left(), area.top(), b, area.height(), color_);
        painter.fillRect(area.right() - b + 1, area.top(), b, area.height(), color_);
        area.adjust(b, b, -b, -b);
    }
    bevel(bevelInner_);
}

// --- Painting -----------------------------------------------------------------------

QString BitmapFontLabel::paintedText() const {
    QString s = shownText_.left(std::max(columns_, 0));
    if (upperCase_) {
        const QString upper = locale().toUpper(s);
        if (upper.size() == s.size()) {
            s = upper;
        } else {
            // Some letter became two (ß: SS): case the characters one by one.
            for (QChar& c : s) {
                const QString one = locale().toUpper(QString(c));
                if (one.size() == 1) c = one.at(0);
            }
        }
    }
    if (padChar_ != QChar(u'\0') && s.size() < columns_) {
        const int missing = columns_ - static_cast<int>(s.size());
        int before = 0;
        if (alignment_ & Qt::AlignRight)
            before = missing;
        else if (alignment_ & Qt::AlignHCenter)
            before = (missing + 1) / 2;  // the odd one goes before
        else
            before = 0;
        s = QString(before, padChar_) + s + QString(missing - before, padChar_);
    }
    return s;
}

void BitmapFontLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(painter);
    const QRect area = displayArea();
    if (area.isEmpty()) return;
    const int w = area.width() + 1;
    const int h = area.height() + 1;
    refreshColumns();  // w div glyphWidth
    if (glyphPixmap_.isNull() || glyphChars_.isEmpty()) {
        painter.fillRect(area, color_);
        return;
    }

    const QString s = paintedText();
    const int strip_height = glyphPixmap_.height();
    const int block_width = static_cast<int>(s.size()) * glyphWidth_;
    const int block_left = area.left() + (w - block_width) / 2;
    const int block_top = area.top() + (h - strip_height) / 2 - 1;
    const QRect block(block_left, block_top, block_width, strip_height);

    // Colour around the glyph block; the glyph cells bring their own background.
    painter.setClipRect(area);
    painter.fillRect(QRect(area.left(), area.top(), block.left() - area.left(), area.height()),
                     color_);
    painter.fillRect(
        QRect(block.right() + 1, area.top(), area.right() - block.right(), area.height()), color_);
    painter.fillRect(QRect(block.left(), area.top(), block.width(), block.top() - area.top()),
                     color_);
    painter.fillRect(
        QRect(block.left(), block.bottom() + 1, block.width(), area.bottom() - block.bottom()),
        color_);

    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const qsizetype pad_index = glyphChars_.indexOf(padChar_);
    int x = block_left;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        qsizetype index = glyphChars_.indexOf(c);
        if (index < 0 && !c.isSpace() && !ledGlyphs_.isEmpty()) {
            char32_t code = c.unicode();
            // A character beyond the BMP takes one cell for its surrogate pair.
            if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
                code = QChar::surrogateToUcs4(c, s.at(++i));
            painter.drawPixmap(x, block_top, ledGlyphs_.cell(code));
            x += glyphWidth_;
            continue;
        }
        if (index < 0) index = pad_index;
        if (index < 0) continue;  // neither glyph nor pad glyph: no cell
        painter.drawPixmap(x, block_top, glyphPixmap_, static_cast<int>(index) * glyphWidth_, 0,
                           glyphWidth_, strip_height);
        x += glyphWidth_;
    }
    // Characters without any glyph leave the end of the block empty.
    if (x < block.right() + 1)
        painter.fillRect(QRect(x, block.top(), block.right() + 1 - x, block.height()), color_);
}

// --- Mouse --------------------------------------------------------------------------

void BitmapFontLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void BitmapFontLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool was_pressed = pressed_;
    pressed_ = false;
    if (was_pressed && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace vornacle
