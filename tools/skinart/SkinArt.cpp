/*
 * Renders a complete player skin from one SkinDesign and writes it as a set of image files in a
 * folder. writeSkin is the file's one public function. It calls the background and mask painters,
 * which share bodyPath so the painted body and the window shape coincide, then draws both states
 * of each transport button, the three slider tracks and thumbs, and the playlist sizer. Positions,
 * sizes, radii and colours come from the design and its palette, plus the fixed slider sizes.
 * Slider pictures are 24-bit BMPs keyed by olive instead of alpha, so the thumb painter works
 * without antialiasing.
 */
#include "tools/skinart/SkinArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "tools/skinart/ArtCommon.h"

namespace skinart {

namespace {

// The outline shared by the mask and the background, with each corner taking its own radius from
// the design.
QPainterPath bodyPath(const SkinDesign& d) {
    return roundedRect(QRectF(0, 0, d.size.width(), d.size.height()), d.cornerTL, d.cornerTR,
                       d.cornerBR, d.cornerBL);
}

// ----- shape mask ---------------------------------------------------------

QImage drawMask(const SkinDesign& d) {
    // Drawn without antialiasing: a mask pixel is either inside or outside.
    QImage mask(d.size, QImage::Format_RGB32);
    // Black outside the body and white inside; the shape is carried only by these two colours in
    // the 24-bit BMP.
    mask.fill(Qt::black);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(bodyPath(d), Qt::white);
    return mask;
}

// ----- background ---------------------------------------------------------

void drawRecess(QPainter& p, const QRectF& r, qreal radius, const SkinPalette& c,
                const QColor& fill) {
    // A panel set into the body: dark inner shadow at the top, light lip below.
    p.setPen(Qt::NoPen);
    // The light layer reaches 1.5 px below the panel and the dark one 1.5 px above it, and each
    // covers the other except at those strips. Once the fill covers the middle, a dark edge shows
    // at the top and a light lip at the bottom. The radius grows by 1 so these layers stay
    // parallel to the larger rect.
    p.setBrush(c.bevelLight);
    p.drawRoundedRect(r.adjusted(-1, -1, 1, 1.5), radius + 1, radius + 1);
    p.setBrush(c.bevelDark);
    p.drawRoundedRect(r.adjusted(-1, -1.5, 1, 0.5), radius + 1, radius + 1);
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
    // A 6 px gradient from the top edge, starting at alpha 110, darkens only the panel's upper
    // strip.
    QLinearGradient shade(r.topLeft(), r.topLeft() + QPointF(0, 6));
    shade.setColorAt(0, QColor(0, 0, 0, 110));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    p.setBrush(shade);
    p.drawRoundedRect(r, radius, radius);
}

void drawEngraved(QPainter& p, const QPointF& at, const QString& text, const QFont& font,
                  const SkinPalette& c) {
    p.setFont(font);
    p.setPen(c.bevelDark);
    // A copy in the bevel colour one pixel higher goes first, then the engraving colour on top, so
    // each letter has a dark edge along its top.
    p.drawText(at + QPointF(0, -1), text);
    p.setPen(c.engraving);
    p.drawText(at, text);
}

// The fine dot grille between the transport buttons and the playlist button.
void drawGrille(QPainter& p, const QRectF& r, const SkinPalette& c) {
    p.setPen(Qt::NoPen);
    // Rows are 4 px apart, and odd rows start 2 px further right, which staggers the holes. Each
    // hole is a dark dot with a smaller, lighter dot offset down and right. Example: row 1 lies 4
    // px below the top and starts at left + 2.
    for (qreal y = r.top(); y < r.bottom(); y += 4) {
        const int row = int((y - r.top()) / 4);
        for (qreal x = r.left() + (row % 2) * 2; x < r.right(); x += 4) {
            p.setBrush(c.bevelDark);
            p.drawEllipse(QPointF(x, y), 1.1, 1.1);
            p.setBrush(mix(c.bevelLight, c.bodyBottom, 0.6));
            p.drawEllipse(QPointF(x + 0.3, y + 0.6), 0.5, 0.5);
        }
    }
}

QImage drawBackground(const SkinDesign& d) {
    const SkinPalette& c = d.colors;
    // The image starts filled with the rim colour, so pixels outside the rounded body keep it; the
    // mask hides them.
    QImage image = newImage(d.size.width(), d.size.height(), c.rim);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Body: a vertical gradient with a soft light from the upper left.
    const QPainterPath body = bodyPath(d);
    QLinearGradient g(0, 0, 0, d.size.height());
    g.setColorAt(0, c.bodyTop);
    g.setColorAt(1, c.bodyBottom);
    p.fillPath(body, g);
    // The sheen's centre is 20 px above the top edge at a quarter of the width, so the upper left
    // is brightest.
    QRadialGradient sheen(QPointF(d.size.width() * 0.25, -20), d.size.width() * 0.7);
    sheen.setColorAt(0, QColor(255, 255, 255, 36));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(body, sheen);

    // Fine brushed texture: faint horizontal lines.
    p.save();
    p.setClipPath(body);
    // Every second row gets a white line with alpha 6 + int(5·sin(1.7·y)), which stays roughly
    // between 1 and 11. The clip set above keeps the lines inside the outline.
    for (int y = 0; y < d.size.height(); y += 2) {
        const int alpha = 6 + int(5 * std::sin(y * 1.7));
        p.setPen(QColor(255, 255, 255, qMax(alpha, 0)));
        p.drawLine(0, y, d.size.width(), y);
    }
    p.restore();

    // Rim: a dark outline with a light bevel just inside it.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c.rim, 1.5));
    p.drawPath(bodyPath(d));
    // Inset by 1.5 px with each corner radius reduced by 1.5, so the bevel runs parallel to the
    // outline just inside the rim pen.
    QPainterPath inner =
        roundedRect(QRectF(1.5, 1.5, d.size.width() - 3, d.size.height() - 3), d.cornerTL - 1.5,
                    d.cornerTR - 1.5, d.cornerBR - 1.5, d.cornerBL - 1.5);
    QLinearGradient bevel(0, 0, 0, d.size.height());
    bevel.setColorAt(0, c.bevelLight);
    // The bevel goes from light at the top, to mostly body colour in the middle, to dark at the
    // bottom.
    bevel.setColorAt(0.5, mix(c.bevelLight, c.bodyBottom, 0.7));
    bevel.setColorAt(1, c.bevelDark);
    p.setPen(QPen(QBrush(bevel), 1));
    p.drawPath(inner);

    // Display panels.
    drawRecess(p, d.mainScreen, 5, c, c.screen);
    drawRecess(p, d.sideScreen, 5, c, c.screen);
    // Faint scan lines and a glass reflection on the display.
    p.save();
    // Both screens are clipped as one path, so a single fill covers them. The glass gradient is
    // keyed to the main screen's top and bottom and drops from alpha 6 to 0 between 45% and 46% of
    // that span, giving the reflection a hard edge.
    QPainterPath screens;
    screens.addRoundedRect(d.mainScreen, 5, 5);
    screens.addRoundedRect(d.sideScreen, 5, 5);
    p.setClipPath(screens);
    QLinearGradient glass(0, d.mainScreen.top(), 0, d.mainScreen.bottom());
    glass.setColorAt(0, QColor(255, 255, 255, 22));
    glass.setColorAt(0.45, QColor(255, 255, 255, 6));
    glass.setColorAt(0.46, QColor(255, 255, 255, 0));
    p.fillRect(QRect(0, 0, d.size.width(), d.size.height()), glass);
    p.restore();

    // Labels of the side panel, printed in the accent colour.
    QFont small = labelFont(7, QFont::Bold, 1.2);
    p.setFont(small);
    // Each label colour mixes the accent further toward the screen colour (0.25, 0.5, 0.55, then
    // 0.82 for the spectrum frame), so the lesser marks are fainter.
    p.setPen(mix(c.accent, c.screen, 0.25));
    const int sx = d.sideScreen.left();
    // Each name is centred across the side screen's width, in a 10 px box whose top is 12 px above
    // its slider.
    p.drawText(QRect(sx, d.volumeSlider.y() - 12, d.sideScreen.width(), 10), Qt::AlignHCenter,
               QStringLiteral("VOLUME"));
    p.drawText(QRect(sx, d.balanceSlider.y() - 12, d.sideScreen.width(), 10), Qt::AlignHCenter,
               QStringLiteral("BALANCE"));
    p.setPen(mix(c.accent, c.screen, 0.5));
    // L and R sit in 10 px boxes, 14 px left of the balance slider and 4 px past its right end.
    p.drawText(QRect(d.balanceSlider.x() - 14, d.balanceSlider.y() + 1, 10, 10), Qt::AlignCenter,
               QStringLiteral("L"));
    p.drawText(QRect(d.balanceSlider.x() + kBalanceSliderSize.width() + 4, d.balanceSlider.y() + 1,
                     10, 10),
               Qt::AlignCenter, QStringLiteral("R"));
    // Labels of the main display: elapsed time, channels, spectrum.
    p.setPen(mix(c.accent, c.screen, 0.55));
    QFont tiny = labelFont(6, QFont::Bold, 0.8);
    p.setFont(tiny);
    // drawText with a point places the baseline, here 8 px below the status display at its left
    // edge.
    p.drawText(QPointF(d.statusDisplay.x(), d.statusDisplay.y() + kStatusDisplaySize.height() + 8),
               QStringLiteral("TIME"));
    // A hairline frame around the spectrum area, where the analyser draws.
    p.setPen(QPen(mix(c.accent, c.screen, 0.82), 1));
    p.setBrush(Qt::NoBrush);
    // The frame is outset by 1.5 px so its 1 px line stays clear of the spectrum rect itself.
    p.drawRect(QRectF(d.spectrum).adjusted(-1.5, -1.5, 1.5, 1.5));

    // The bays of the three sliders: flat plates in the tracks' own colour.
    auto bay = [&](QPoint at, QSize size, bool onScreen) {
        const QRectF r(QRectF(at, size).adjusted(-3, -3, 3, 3));
        if (onScreen) {
            p.setPen(Qt::NoPen);
            p.setBrush(c.screen);
            p.drawRoundedRect(r, 3, 3);
        } else {
            drawRecess(p, r, 4, c, c.plate);
        }
    };
    bay(d.positionSlider, kPositionSliderSize, false);

    // Tagline right of the position slider and the dot grille by the buttons.
    QFont brand = labelFont(10, QFont::Black, 2.4);
    QFontMetricsF fm(brand);
    const QRectF brandBox(d.sideScreen.left(), d.positionSlider.y() - 2, d.sideScreen.width(), 16);
    // The tagline is centred in a box as wide as the side screen by subtracting half its advance
    // from the box centre; its baseline is 12 px below the box top.
    const qreal bx = brandBox.center().x() - fm.horizontalAdvance(d.tagline) / 2;
    drawEngraved(p, QPointF(bx, brandBox.top() + 12), d.tagline, brand, c);
    // The grille spans from 12 px past the next button to 12 px before the playlist button. It is
    // drawn only when that gap is wider than 8 px, 13 px tall from 3 px below the previous
    // button's top.
    const int gridLeft = d.nextButton.x() + d.buttonSize.width() + 12;
    const int gridRight = d.playlistButton.x() - 12;
    if (gridRight - gridLeft > 8)
        drawGrille(p, QRectF(gridLeft, d.prevButton.y() + 3, gridRight - gridLeft, 13), c);

    // Sockets behind the buttons so that they sit in the body.
    p.setPen(Qt::NoPen);
    // Each socket is 1 px larger than a button on three sides and 1.5 px at the bottom, so a dark
    // edge frames each button position, widest at the bottom.
    for (QPoint at : {d.prevButton, d.playButton, d.pauseButton, d.stopButton, d.nextButton,
                      d.playlistButton}) {
        const QRectF r(QRectF(at, d.buttonSize).adjusted(-1, -1, 1, 1.5));
        p.setBrush(mix(c.bevelDark, c.bodyBottom, 0.2));
        p.drawRoundedRect(r, d.buttonRadius + 1, d.buttonRadius + 1);
    }
    return image;
}

// ----- buttons ------------------------------------------------------------

enum class Glyph { Playlist, Previous, Play, Stop, Pause, Next };

void drawGlyph(QPainter& p, Glyph glyph, const QPointF& c, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // tri draws a triangle h tall, centred on c's y, with its flat side at x and its tip w further
    // along dir (+1 for right, -1 for left).
    auto tri = [&](qreal x, qreal dir, qreal w, qreal h) {
        QPolygonF t;
        t << QPointF(x, c.y() - h / 2) << QPointF(x + dir * w, c.y()) << QPointF(x, c.y() + h / 2);
        p.drawPolygon(t);
    };
    switch (glyph) {
        case Glyph::Play:
            // Play's base is at c.x - 3 and its tip at c.x + 4.5.
            tri(c.x() - 3, 1, 7.5, 9);
            break;
        case Glyph::Stop:
            p.drawRoundedRect(QRectF(c.x() - 4, c.y() - 4, 8, 8), 1, 1);
            break;
        case Glyph::Pause:
            p.drawRoundedRect(QRectF(c.x() - 4, c.y() - 4.5, 3, 9), 0.8, 0.8);
            p.drawRoundedRect(QRectF(c.x() + 1, c.y() - 4.5, 3, 9), 0.8, 0.8);
            break;
        case Glyph::Previous:
            p.drawRect(QRectF(c.x() - 6, c.y() - 4, 2, 8));
            // A bar from c.x - 6 to c.x - 4, then two left-pointing triangles with bases at c.x
            // and c.x + 4.5; Next mirrors this layout.
            tri(c.x(), -1, 4.5, 8);
            tri(c.x() + 4.5, -1, 4.5, 8);
            break;
        case Glyph::Next:
            tri(c.x() - 4.5, 1, 4.5, 8);
            tri(c.x(), 1, 4.5, 8);
            p.drawRect(QRectF(c.x() + 4, c.y() - 4, 2, 8));
            break;
        case Glyph::Playlist:
            for (int i = 0; i < 3; ++i) {
                // Three rows 3.3 px apart, each a short square bullet followed by a long bar.
                p.drawRect(QRectF(c.x() - 7, c.y() - 4 + i * 3.3, 2, 1.8));
                p.drawRect(QRectF(c.x() - 3.5, c.y() - 4 + i * 3.3, 10.5, 1.8));
            }
            break;
    }
}

QImage drawButton(const SkinDesign& d, Glyph glyph, bool pressed) {
    const SkinPalette& c = d.colors;
    const QSize s = d.buttonSize;
    QImage image = newImage(s.width(), s.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Inset by half a pixel so the 1 px outline falls on whole pixels.
    const QRectF r(0.5, 0.5, s.width() - 1, s.height() - 1);
    p.setPen(QPen(c.buttonRim, 1));
    QLinearGradient g(0, 0, 0, s.height());
    // When pressed, the top colour is the bottom colour mixed 35% toward the rim, so the face
    // lacks the light top gradient of the raised state.
    if (pressed) {
        g.setColorAt(0, mix(c.buttonBottom, c.buttonRim, 0.35));
        g.setColorAt(1, c.buttonBottom);
    } else {
        g.setColorAt(0, c.buttonTop);
        g.setColorAt(1, c.buttonBottom);
    }
    p.setBrush(g);
    p.drawRoundedRect(r, d.buttonRadius, d.buttonRadius);
    // Top highlight line (raised) or a shade (pressed).
    p.setBrush(Qt::NoBrush);
    if (!pressed) {
        p.setPen(QPen(QColor(255, 255, 255, 70), 1));
        p.drawLine(QPointF(d.buttonRadius, 1.5), QPointF(s.width() - d.buttonRadius, 1.5));
    } else {
        p.setPen(QPen(QColor(0, 0, 0, 70), 1));
        p.drawLine(QPointF(d.buttonRadius, 1.5), QPointF(s.width() - d.buttonRadius, 1.5));
    }
    // The pressed glyph shifts 0.5 px right and 1 px down.
    const QPointF centre(s.width() / 2.0 + (pressed ? 0.5 : 0),
                         s.height() / 2.0 + (pressed ? 1 : 0));
    if (pressed) {
        // A soft glow of the accent colour behind the glyph.
        QRadialGradient glow(centre, 11);
        QColor a = c.accent;
        a.setAlpha(110);
        glow.setColorAt(0, a);
        glow.setColorAt(1, QColor(a.red(), a.green(), a.blue(), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), d.buttonRadius - 1, d.buttonRadius - 1);
        drawGlyph(p, glyph, centre, c.accent.lighter(115));
    } else {
        // The raised state draws a translucent black copy 1 px lower as a shadow, then the glyph
        // colour on top. The pressed state instead uses the accent lightened by 15%, with no
        // shadow.
        drawGlyph(p, glyph, centre + QPointF(0, 1), QColor(0, 0, 0, 60));
        drawGlyph(p, glyph, centre, c.glyph);
    }
    return image;
}

// ----- sliders ------------------------------------------------------------

// Slider pictures are opaque except for olive: the slider shows its own black
// background behind olive, so tracks cover their whole box in the plate colour.
QImage drawTrack(const SkinDesign& d, QSize size, bool onScreen, int kind) {
    const SkinPalette& c = d.colors;
    // kind 1 draws the volume wedge, kind 2 the balance centre mark, and any other value the
    // position ticks. The background matches the bay colour used for that slider in
    // drawBackground.
    const QColor back = onScreen ? c.screen : c.plate;
    QImage image = newImage(size.width(), size.height(), back);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal cy = size.height() / 2.0;
    if (kind == 1) {
        // Volume: a wedge that grows to the right, with fine level ticks.
        QPolygonF wedge;
        // The wedge is 1 px tall at the left (cy+1.5 to cy+2.5) and 9 px tall at the right (cy-4.5
        // to cy+4.5). The early return means the volume track never gets the groove.
        wedge << QPointF(1, cy + 1.5) << QPointF(size.width() - 1, cy - 4.5)
              << QPointF(size.width() - 1, cy + 4.5) << QPointF(1, cy + 2.5);
        QLinearGradient g(0, 0, size.width(), 0);
        g.setColorAt(0, mix(c.accentDark, back, 0.6));
        g.setColorAt(1, c.accentDark);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPolygon(wedge);
        return image;
    }
    // A groove along the middle; balance gets a centre mark.
    const QRectF groove(1, cy - 2, size.width() - 2, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(c.grooveLight);
    // A lighter copy 0.8 px lower shows beneath the groove as a lip.
    p.drawRoundedRect(groove.adjusted(0, 0.8, 0, 0.8), 2, 2);
    p.setBrush(c.groove);
    p.drawRoundedRect(groove, 2, 2);
    if (kind == 2) {
        p.setBrush(mix(c.accent, back, 0.3));
        // A 1 px line at the horizontal centre, inset half a pixel at the top and bottom.
        p.drawRect(QRectF(size.width() / 2.0 - 0.5, 0.5, 1, size.height() - 1));
    } else {
        // Position: quarter ticks under the groove.
        p.setBrush(mix(c.engraving, back, 0.4));
        // Ticks at a quarter, half and three quarters of the width, each 2 px tall and starting 3
        // px below the centre line.
        for (int i = 1; i < 4; ++i) p.drawRect(QRectF(size.width() * i / 4.0 - 0.5, cy + 3, 1, 2));
    }
    return image;
}

// Two thumb states side by side on olive: a rounded cap, and the same glowing
// in the accent colour while dragged.
QImage drawThumb(const SkinDesign& d, QSize state) {
    const SkinPalette& c = d.colors;
    // The two states sit side by side, so the width doubles: QSize(10, 12) gives a 20 x 12 image.
    // RGB32 has no alpha, so olive stands in for transparency.
    QImage image(state.width() * 2, state.height(), QImage::Format_RGB32);
    image.fill(kOlive);
    QPainter p(&image);
    // No antialiasing: a half-transparent edge would blend with olive.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int s = 0; s < 2; ++s) {
        const QRect r(s * state.width(), 0, state.width(), state.height());
        // Leaves a 1 px olive column on each side. A rectangle stroked with a 1 px pen covers one
        // pixel more than its size in each direction, so the drawn width is trimmed by one more
        // pixel to stay within body.
        const QRect body = r.adjusted(1, 0, -1, -1);
        QLinearGradient g(body.topLeft(), body.bottomLeft());
        g.setColorAt(0, s ? c.accent.lighter(130) : c.buttonTop.lighter(115));
        g.setColorAt(1, s ? c.accentDark : c.buttonBottom);
        p.setPen(c.buttonRim);
        p.setBrush(g);
        // A rectangle with its corner pixels left olive reads as a rounded cap.
        p.drawRect(body.adjusted(0, 0, -1, 0));
        p.setPen(kOlive);
        // These outline pixels are repainted olive so the slider shows through them, which rounds
        // the cap's corners.
        for (QPoint corner : {body.topLeft(), body.topRight() - QPoint(1, 0), body.bottomLeft(),
                              body.bottomRight() - QPoint(1, 0) + QPoint(0, 1)})
            p.drawPoint(corner);
        // Grip line in the middle.
        p.setPen(s ? c.screen : c.accent);
        const int mx = r.left() + state.width() / 2 - 1;
        p.drawLine(mx, body.top() + 3, mx, body.bottom() - 2);
        p.setPen(QColor(255, 255, 255, 90));
        p.drawLine(body.left() + 1, body.top() + 1, body.right() - 2, body.top() + 1);
    }
    return image;
}

QImage drawSizer(const SkinDesign& d) {
    // The playlist window's resize grip, 30 x 30: diagonal ridges in the corner.
    const SkinPalette& c = d.colors;
    QImage image = newImage(30, 30);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Four ridge pairs, 5 px apart, starting 8 px from the corner. Each pair is a light line one
    // pixel further out plus a dark line, and the ridge nearest the corner (i = 0) uses the accent
    // instead of dark. Example: i = 0 draws its inner line from (26,22) to (22,26).
    for (int i = 0; i < 4; ++i) {
        const qreal o = 8 + i * 5;
        p.setPen(QPen(c.bevelLight, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(27, 30 - o + 1), QPointF(30 - o + 1, 27));
        p.setPen(QPen(i == 0 ? c.accent : c.bevelDark, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(26, 30 - o), QPointF(30 - o, 26));
    }
    return image;
}

}  // namespace

void writeSkin(const SkinDesign& d, const QString& folder) {
    // The background and mask take the design's name, with .png and .bmp; every other file has a
    // fixed name in the same folder.
    const QString base = folder + '/';
    savePng(drawBackground(d), base + d.name + ".png");
    saveBmp24(drawMask(d), base + d.name + ".bmp");

    // Each button name yields an "up" image for the raised state and a "down" image for the
    // pressed one; for example "play" gives playup.png and playdown.png.
    const struct {
        const char* name;
        Glyph glyph;
    } buttons[] = {{"pl", Glyph::Playlist}, {"prev", Glyph::Previous}, {"play", Glyph::Play},
                   {"stop", Glyph::Stop},   {"ps", Glyph::Pause},      {"next", Glyph::Next}};
    for (const auto& b : buttons) {
        savePng(drawButton(d, b.glyph, false), base + b.name + "up.png");
        savePng(drawButton(d, b.glyph, true), base + b.name + "down.png");
    }

    // The position track uses the plate background and volume and balance use the screen
    // background, matching their bays; the last argument picks the track style.
    saveBmp24(drawTrack(d, kPositionSliderSize, false, 0), base + "posback.bmp");
    saveBmp24(drawTrack(d, kVolumeSliderSize, true, 1), base + "volback.bmp");
    saveBmp24(drawTrack(d, kBalanceSliderSize, true, 2), base + "balback.bmp");
    // The sizes given are per state; each saved thumb picture is twice that width, holding both
    // states.
    saveBmp24(drawThumb(d, QSize(10, 12)), base + "posthumb.bmp");
    saveBmp24(drawThumb(d, QSize(8, 12)), base + "volthumb.bmp");
    saveBmp24(drawThumb(d, QSize(7, 12)), base + "balthumb.bmp");
    savePng(drawSizer(d), base + "plsizer.png");
}

}  // namespace skinart
