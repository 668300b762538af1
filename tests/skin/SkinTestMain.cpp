// Runs the dialog-skin and menu-painting tests in one program.
#include <QApplication>
#include <QtTest>

#include "tests/skin/DialogSkinTest.h"
#include "tests/skin/MenuPaintingTest.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failures = 0;
    DialogSkinTest dialogSkin;
    failures += QTest::qExec(&dialogSkin, argc, argv);
    MenuPaintingTest menuPainting;
    failures += QTest::qExec(&menuPainting, argc, argv);
    return failures;
}
