/*
 * Names each button's picture files: a fixed base name per button, which SkinState joins to its
 * folder and an up or down suffix.
 */
#include "skin/SkinTarget.h"

namespace vornacle {

QString skinButtonBaseName(SkinButton button) {
    switch (button) {
        case SkinButton::Playlist:
            return QStringLiteral("pl");
        case SkinButton::Previous:
            return QStringLiteral("prev");
        case SkinButton::Play:
            return QStringLiteral("play");
        case SkinButton::Stop:
            return QStringLiteral("stop");
        case SkinButton::Pause:
            return QStringLiteral("ps");
        case SkinButton::Next:
            return QStringLiteral("next");
    }
    // An out-of-range value yields an empty base name.
    return {};
}

QString SkinState::buttonPicturePath(SkinButton button, bool pressed) const {
    // Example: Pause pressed gives folder + "psdown.png".
    return folder + skinButtonBaseName(button) +
           (pressed ? QStringLiteral("down.png") : QStringLiteral("up.png"));
}

}  // namespace vornacle
