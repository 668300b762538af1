#pragma once

#include <QObject>

// The key-colour region of dialog masks and ApplyDialogSkin.
class DialogSkinTest : public QObject {
    Q_OBJECT

private slots:
    void keyColourPixelsAreSeeThroughWherever();
    void emptyMaskGivesEmptyRegion();
    void skinsAWindowFromTheShippedFiles();
    void missingFileLeavesThePlainWindow_data();
    void missingFileLeavesThePlainWindow();
    void switchingTheShapeOffRestoresTheFrame();
};
