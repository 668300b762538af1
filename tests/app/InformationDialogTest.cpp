// The please-wait dialog: its size, its rounded shape and its one text.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "app/BusyDialog.h"
#include "tests/platform/QStringPrinter.h"

namespace vornacle {
namespace {

TEST(InformationDialog, IsAWhiteRoundedStripSaying_PleaseWait) {
    BusyDialog dialog;
    // The corner pixels are measured against this 339 by 54 size, so the centre is (169, 27) and
    // the last pixel is (338, 53).
    EXPECT_EQ(dialog.size(), QSize(339, 54));
    EXPECT_EQ(dialog.windowTitle(), "Information");
    EXPECT_EQ(dialog.text(), "Please wait");
    EXPECT_TRUE(dialog.isHidden());
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint) << "no title-bar buttons";
    // The dialog's centre is compared with the primary screen's centre, allowing two pixels for
    // rounding an odd width or height.
    const QPoint offCentre =
        dialog.geometry().center() - QGuiApplication::primaryScreen()->geometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 2) << "placed at the centre of the desktop";

    // Corner ellipses of 40 by 40: the corner pixels are cut away, the straight
    // edges and the middle stay.
    const QRegion shape = dialog.mask();
    // The 40 by 40 corner ellipses have a radius of 20, so (0,0) and (4,4) fall outside the curve,
    // while (339,27) and (169,54) lie one pixel past the right and bottom edges.
    for (const QPoint outside :
         {QPoint(0, 0), QPoint(4, 4), QPoint(338, 0), QPoint(0, 53), QPoint(338, 53),
          QPoint(334, 49), QPoint(339, 27), QPoint(169, 54)})
        EXPECT_FALSE(shape.contains(outside)) << outside.x() << "," << outside.y();
    // The straight edges stay whole: (169,0), (0,27) and (169,53) sit mid-edge, and (20,0) is
    // where the corner arc meets the top edge.
    for (const QPoint inside : {QPoint(169, 27), QPoint(8, 8), QPoint(330, 45), QPoint(169, 0),
                                QPoint(0, 27), QPoint(338, 27), QPoint(169, 53), QPoint(20, 0)})
        EXPECT_TRUE(shape.contains(inside)) << inside.x() << "," << inside.y();
}

TEST(InformationDialog, NewTextIsPaintedBeforeSetTextReturns) {
    BusyDialog dialog;
    dialog.show();
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("message"));
    ASSERT_NE(label, nullptr);
    // The counter sees paint events that reach the label itself, not those that reach the dialog.
    int paints = 0;
    struct PaintCounter : QObject {
        int& count;
        explicit PaintCounter(int& c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++count;
            return false;
        }
    } counter(paints);
    label->installEventFilter(&counter);

    // No events are processed between this call and the checks, so any counted paint came from
    // inside setText.
    dialog.setText(QStringLiteral("Saving playlist, please wait..."));

    EXPECT_GE(paints, 1) << "no event loop runs while the program shuts down";
    EXPECT_EQ(label->text(), "Saving playlist, please wait...");
    label->removeEventFilter(&counter);
}

}  // namespace
}  // namespace vornacle
