/*
 * Stands in for the player window: one QLabel for each skin button, then the rest of the controls
 * as plain widgets, all parented to the window. Every control starts at (1, 1) with size 10 x 10
 * in a 234 x 89 window. The setters record what the loader hands over.
 */
#include "tests/skin/SkinTestWindow.h"

using namespace vornacle;

SkinTestWindow::SkinTestWindow() {
    resize(234, 89);
    for (int i = 0; i < kSkinButtonCount; ++i) buttons_[i] = new QLabel(this);
    for (int i = 0; i < kSkinControlCount; ++i) {
        // The six buttons come first in SkinControl, in SkinButton order.
        controls_[i] = i < kSkinButtonCount ? buttons_[i] : new QWidget(this);
        controls_[i]->setGeometry(1, 1, 10, 10);
    }
}

void SkinTestWindow::setTitleText(const QString& text) {
    title_ = text;
    titleHistory.append(text);
}

void SkinTestWindow::setButtonPicture(SkinButton b, const QPixmap& picture) {
    buttons_[int(b)]->setPixmap(picture);
    // The label takes the picture's size, which is what the button-size checks compare against.
    buttons_[int(b)]->resize(picture.size());
}
