// ThlLabel: the link colours while the mouse comes and goes, and clicks.
#include <QSignalSpy>
#include <QTest>

#include "ControlEvents.h"
#include "ThlLabel.h"

class LinkLabelTest : public QObject {
    Q_OBJECT

private slots:
    void hoverTurnsLimeAndLeavingRed();
    void enteredAndLeftEventsComeBeforeTheColour();
    void normalColourAppliesAtOnceEnterColourOnNextEntry();
    void clickNeedsPressAndReleaseInside();
    void disabledLabelKeepsGreyedText();
};

void LinkLabelTest::hoverTurnsLimeAndLeavingRed() {
    ThlLabel label("Add");
    QCOMPARE(label.fontColor(), QColor(255, 0, 0));
    ControlEvents::enter(&label);
    QCOMPARE(label.fontColor(), QColor(0, 255, 0));
    // Clicked while hovered, then left: red again.
    ControlEvents::press(&label, QPoint(2, 2));
    ControlEvents::release(&label, QPoint(2, 2));
    ControlEvents::leave(&label);
    QCOMPARE(label.fontColor(), QColor(255, 0, 0));
    // And the colour really paints: some pixel of the caption is pure red.
    label.resize(label.sizeHint());
    const QImage shot = label.grab().toImage();
    bool found_red = false;
    for (int y = 0; y < shot.height() && !found_red; ++y)
        for (int x = 0; x < shot.width() && !found_red; ++x)
            found_red = shot.pixel(x, y) == qRgb(255, 0, 0);
    QVERIFY(found_red);
}

void LinkLabelTest::enteredAndLeftEventsComeBeforeTheColour() {
    ThlLabel label("Save");
    QList<QColor> seen;
    connect(&label, &ThlLabel::OnMouseEnter, [&](ThlLabel* l) { seen << l->fontColor(); });
    connect(&label, &ThlLabel::OnMouseLeave, [&](ThlLabel* l) { seen << l->fontColor(); });
    ControlEvents::enter(&label);
    ControlEvents::leave(&label);
    QCOMPARE(seen, (QList<QColor>{QColor(255, 0, 0), QColor(0, 255, 0)}));
}

void LinkLabelTest::normalColourAppliesAtOnceEnterColourOnNextEntry() {
    ThlLabel label("Load");
    label.setEnterColor(Qt::yellow);
    QCOMPARE(label.fontColor(), QColor(255, 0, 0));
    label.setNormalColor(Qt::blue);
    QCOMPARE(label.fontColor(), QColor(Qt::blue));
    ControlEvents::enter(&label);
    QCOMPARE(label.fontColor(), QColor(Qt::yellow));
    label.setNormalColor(Qt::white);  // even while hovered
    QCOMPARE(label.fontColor(), QColor(Qt::white));
}

void LinkLabelTest::clickNeedsPressAndReleaseInside() {
    ThlLabel label("Delete");
    label.resize(60, 16);
    QSignalSpy clicked(&label, &ThlLabel::OnClick);
    ControlEvents::press(&label, QPoint(5, 5));
    ControlEvents::release(&label, QPoint(5, 5));
    ControlEvents::press(&label, QPoint(5, 5));
    ControlEvents::release(&label, QPoint(100, 5));
    ControlEvents::press(&label, QPoint(5, 5), Qt::RightButton);
    ControlEvents::release(&label, QPoint(5, 5), Qt::RightButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(qvariant_cast<ThlLabel*>(clicked.at(0).at(0)), &label);
}

void LinkLabelTest::disabledLabelKeepsGreyedText() {
    ThlLabel label("Cancel");
    label.setEnabled(false);
    const QColor disabled = label.palette().color(QPalette::Disabled, QPalette::WindowText);
    QVERIFY(disabled != QColor(255, 0, 0));
}

QTEST_MAIN(LinkLabelTest)
#include "LinkLabelTest.moc"
