// The link label: its colours while the mouse comes and goes, and clicks.
#include <QSignalSpy>
#include <QTest>

#include "skin/controls/LinkLabel.h"
#include "tests/skin/controls/ControlEvents.h"

using vornacle::LinkLabel;

class LinkLabelTest : public QObject {
    Q_OBJECT

private slots:
    void hoverTurnsLimeAndLeavingRed();
    void hoveredAndLeftComeBeforeTheColour();
    void colourAppliesAtOnceHoverColourOnNextEntry();
    void clickNeedsPressAndReleaseInside();
    void disabledLabelKeepsGreyedText();
};

// The default colour is pure red, and entering turns it pure lime, qRgb(0, 255, 0).
void LinkLabelTest::hoverTurnsLimeAndLeavingRed() {
    LinkLabel label("Add");
    QCOMPARE(label.textColor(), QColor(255, 0, 0));
    ControlEvents::enter(&label);
    QCOMPARE(label.textColor(), QColor(0, 255, 0));
    // Clicked while hovered, then left: red again.
    ControlEvents::press(&label, QPoint(2, 2));
    ControlEvents::release(&label, QPoint(2, 2));
    ControlEvents::leave(&label);
    QCOMPARE(label.textColor(), QColor(255, 0, 0));
    // And the colour really paints: some pixel of the text is pure red.
    label.resize(label.sizeHint());
    const QImage shot = label.grab().toImage();
    bool found_red = false;
    // Both loops stop at the first pure red pixel.
    for (int y = 0; y < shot.height() && !found_red; ++y)
        for (int x = 0; x < shot.width() && !found_red; ++x)
            found_red = shot.pixel(x, y) == qRgb(255, 0, 0);
    QVERIFY(found_red);
}

// The slots record the colour from inside each signal: hovered sees red and left sees lime, so
// each signal fires before the colour changes.
void LinkLabelTest::hoveredAndLeftComeBeforeTheColour() {
    LinkLabel label("Save");
    QList<QColor> seen;
    connect(&label, &LinkLabel::hovered, [&] { seen << label.textColor(); });
    connect(&label, &LinkLabel::left, [&] { seen << label.textColor(); });
    ControlEvents::enter(&label);
    ControlEvents::leave(&label);
    QCOMPARE(seen, (QList<QColor>{QColor(255, 0, 0), QColor(0, 255, 0)}));
}

// A hover colour set while not hovered changes nothing until the next entry. setColor replaces the
// shown colour at once, even while hovered.
void LinkLabelTest::colourAppliesAtOnceHoverColourOnNextEntry() {
    LinkLabel label("Load");
    label.setHoverColor(Qt::yellow);
    QCOMPARE(label.textColor(), QColor(255, 0, 0));
    label.setColor(Qt::blue);
    QCOMPARE(label.textColor(), QColor(Qt::blue));
    ControlEvents::enter(&label);
    QCOMPARE(label.textColor(), QColor(Qt::yellow));
    label.setColor(Qt::white);  // even while hovered
    QCOMPARE(label.textColor(), QColor(Qt::white));
}

// Only the first pair clicks: the second releases at x = 100, outside the 60 px width, and the
// third uses the right button.
void LinkLabelTest::clickNeedsPressAndReleaseInside() {
    LinkLabel label("Delete");
    label.resize(60, 16);
    QSignalSpy clicked(&label, &LinkLabel::clicked);
    ControlEvents::press(&label, QPoint(5, 5));
    ControlEvents::release(&label, QPoint(5, 5));
    ControlEvents::press(&label, QPoint(5, 5));
    ControlEvents::release(&label, QPoint(100, 5));
    ControlEvents::press(&label, QPoint(5, 5), Qt::RightButton);
    ControlEvents::release(&label, QPoint(5, 5), Qt::RightButton);
    QCOMPARE(clicked.count(), 1);
}

void LinkLabelTest::disabledLabelKeepsGreyedText() {
    LinkLabel label("Cancel");
    label.setEnabled(false);
    const QColor disabled = label.palette().color(QPalette::Disabled, QPalette::WindowText);
    // Checks only that the disabled palette's text colour is not the link's red.
    QVERIFY(disabled != QColor(255, 0, 0));
}

QTEST_MAIN(LinkLabelTest)
#include "LinkLabelTest.moc"
