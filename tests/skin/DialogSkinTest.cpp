/*
 * Checks the key-colour region of dialog masks and the dialog skinning built on it, using images
 * made in code and the shipped data. Each skinning case installs ScriptedDialogs through a
 * ScopedDialogs, so any message the skinning code shows is recorded and can be counted afterwards.
 * The data-driven case takes one file at a time away from a fixture copy and expects the window to
 * be left exactly as it was before the call.
 */
#include "tests/skin/DialogSkinTest.h"

#include <QLabel>
#include <QtTest>

#include "platform/ScriptedDialogs.h"
#include "skin/DialogSkin.h"
#include "skin/LoadSkin.h"
#include "tests/skin/SkinFixture.h"

using namespace vornacle;

void DialogSkinTest::keyColourPixelsAreSeeThroughWherever() {
    // Magenta at the top-left is the key: every magenta pixel is outside, also
    // in the middle; any other colour, black included, is inside.
    const QColor key(255, 0, 255);
    QImage mask(5, 3, QImage::Format_RGB888);
    mask.fill(Qt::black);
    mask.setPixelColor(0, 0, key);
    mask.setPixelColor(2, 1, key);
    mask.setPixelColor(4, 2, key);
    mask.setPixelColor(3, 0, QColor(254, 0, 255));  // near the key is not the key
    // The expected region is the full 5 x 3 rectangle, 15 pixels, minus the three pure magenta
    // pixels, which leaves 12. The near-magenta pixel at (3, 0) stays inside.
    QRegion expected = QRegion(0, 0, 5, 3);
    expected -= QRegion(0, 0, 1, 1);
    expected -= QRegion(2, 1, 1, 1);
    expected -= QRegion(4, 2, 1, 1);
    QCOMPARE(regionFromKeyColourMask(mask), expected);
}

void DialogSkinTest::emptyMaskGivesEmptyRegion() {
    // A null image has no top-left pixel to take the key from, and no pixels to keep, so the
    // region must come out empty.
    QVERIFY(regionFromKeyColourMask(QImage()).isEmpty());
}

void DialogSkinTest::skinsAWindowFromTheShippedFiles() {
    ScriptedDialogs dialogs;
    ScopedDialogs scoped(dialogs);
    QWidget window;
    QLabel background(&window);
    QLabel close(&window);
    // The repository's data folder is read directly rather than a fixture copy, so every dialog
    // file is present and the call must succeed without a message.
    QVERIFY(applyDialogSkin(window, background, close, SkinFixture::shippedData()));
    QVERIFY(dialogs.messages().empty());
    // The expected 420 x 320 and the sample points below follow from the shipped dialog files, so
    // changing those files means changing these numbers.
    QCOMPARE(window.size(), QSize(420, 320));
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(background.size(), QSize(420, 320));
    QVERIFY(!close.pixmap().isNull());
    // The rounded corners are cut away, the middle is kept.
    QVERIFY(!window.mask().contains(QPoint(0, 0)));
    QVERIFY(!window.mask().contains(QPoint(419, 319)));
    QVERIFY(window.mask().contains(QPoint(210, 160)));
    QVERIFY(window.mask().contains(QPoint(0, 160)));
}

void DialogSkinTest::missingFileLeavesThePlainWindow_data() {
    QTest::addColumn<QString>("missing");
    QTest::newRow("background") << QStringLiteral("Skins/stddialog.png");
    QTest::newRow("mask") << QStringLiteral("Skins/stddialog.bmp");
    QTest::newRow("close button") << QStringLiteral("Skins/x.png");
}

void DialogSkinTest::missingFileLeavesThePlainWindow() {
    QFETCH(QString, missing);
    SkinFixture fixture;
    // If the remove failed, the file would still be there and this case would test nothing.
    QVERIFY(fixture.remove(missing));
    ScriptedDialogs dialogs;
    ScopedDialogs scoped(dialogs);
    QWidget window;
    // The window is given a known size first, so the check below can see that a failed skin left
    // it untouched.
    window.resize(300, 200);
    QLabel background(&window);
    QLabel close(&window);
    QVERIFY(!applyDialogSkin(window, background, close, fixture.folder()));
    // Exactly one message is expected, and its text must begin with the dialog-skin error
    // constant.
    QCOMPARE(dialogs.messages().size(), size_t(1));
    QVERIFY(dialogs.messages()[0].text.startsWith(kDialogSkinError));
    QCOMPARE(window.size(), QSize(300, 200));
    QVERIFY(window.mask().isEmpty());
    QVERIFY(!window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(background.pixmap().isNull());
    QVERIFY(close.pixmap().isNull());
}

void DialogSkinTest::switchingTheShapeOffRestoresTheFrame() {
    // A white 20 x 10 image with one black pixel at the top-left.
    QImage mask(20, 10, QImage::Format_RGB888);
    mask.fill(Qt::white);
    mask.setPixelColor(0, 0, Qt::black);
    QWidget window;
    applyDialogShape(window, mask);
    QCOMPARE(window.size(), QSize(20, 10));
    QVERIFY(!window.mask().isEmpty());
    // After removal the window must have no mask and must get its frame back. The resize to 100 x
    // 80 checks that no fixed size is left behind from the 20 x 10 shape.
    removeDialogShape(window);
    QVERIFY(window.mask().isEmpty());
    QVERIFY(!window.windowFlags().testFlag(Qt::FramelessWindowHint));
    window.resize(100, 80);
    QCOMPARE(window.size(), QSize(100, 80));
}
