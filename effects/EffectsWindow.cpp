/*
 * A top-level window named "effectsWindow" with the title "DSP" and no content.
 */
#include "effects/EffectsWindow.h"

namespace vornacle {

EffectsWindow::EffectsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("effectsWindow"));
    setWindowTitle(QStringLiteral("DSP"));
}

}  // namespace vornacle
