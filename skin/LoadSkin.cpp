/*
 * Loads a skin onto a SkinTarget in two phases: parameters from "Skins.ini", then pictures from
 * the skin folder, with the title text showing progress. Required pictures throw SkinPictureError
 * at the first failure, which loadSkin turns into an error box and PictureError. Optional pictures
 * that are missing are skipped without a message. The shape, background and button pictures are
 * kept in the target's SkinState as well as applied.
 */
#include "skin/LoadSkin.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include "platform/DataFilePath.h"
#include "platform/ErrorBox.h"
#include "platform/ProgramFolder.h"
#include "platform/ini/IniFile.h"
#include "skin/SkinParameters.h"
#include "skin/WindowShape.h"

namespace vornacle {

namespace {

// These arrays are indexed by the SkinSlider value cast from the loop index, so their order must
// follow that enum.
constexpr const char* kSliderTracks[kSkinSliderCount] = {"posback.bmp", "balback.bmp",
                                                         "volback.bmp"};
constexpr const char* kSliderThumbs[kSkinSliderCount] = {"posthumb.bmp", "balthumb.bmp",
                                                         "volthumb.bmp"};
constexpr const char* kStatePictures[kSkinStatePictureCount] = {
    "playdisplay.png", "pausedisplay.png", "stopdisplay.png"};

// Resolves the file inside state.folder, so loadSkin must set the folder before any picture is
// looked up.
QString skinFile(const SkinState& state, const QString& file) {
    return resolvePathIgnoringCase(state.folder, file);
}

// The pictures every skin must bring, in the order they are applied; throws
// SkinPictureError at the first one missing, leaving the later ones as they were.
void applyRequiredPictures(SkinTarget& target) {
    SkinState& state = target.skinState();
    QWidget& window = target.skinWindow();

    // Depends on state.name: the skin "evolution" is shaped from "evolution.bmp" with
    // "evolution.png" as background.
    WindowShape shape = shapeWindowFromMask(window, skinFile(state, state.name + ".png"),
                                            skinFile(state, state.name + ".bmp"));
    state.mask = std::move(shape.mask);
    state.background = std::move(shape.background);
    state.region = std::move(shape.region);
    window.update();

    target.setTitleText(QStringLiteral("Loading..."));
    for (int i = 0; i < kSkinButtonCount; ++i) {
        const auto button = static_cast<SkinButton>(i);
        QPixmap released = loadSkinPixmap(skinFile(state, skinButtonBaseName(button) + "up.png"));
        target.setButtonPicture(button, released);
        // The picture is moved into the state only after the target has taken it; moving first
        // would hand the target a null pixmap.
        state.releasedButtons[i] = std::move(released);
    }
    target.setPlaylistSizer(loadSkinPixmap(skinFile(state, QStringLiteral("plsizer.png"))));
    for (int i = 0; i < kSkinSliderCount; ++i) {
        const auto slider = static_cast<SkinSlider>(i);
        target.setSliderTrack(slider, loadSkinImage(skinFile(state, kSliderTracks[i])));
        target.setSliderThumb(slider, loadSkinImage(skinFile(state, kSliderThumbs[i])));
    }
}

// A missing file, or one that fails to load, gives a null pixmap, which callers treat as absent.
QPixmap loadOptionalPixmap(const QString& path) {
    QPixmap picture;
    if (QFileInfo::exists(path)) picture.load(path);
    return picture;
}

// Pictures a skin may bring: the pressed buttons (a button without one keeps
// its released picture while held) and the three state pictures (the
// program's own ones stand in for those a skin lacks).
void applyOptionalPictures(SkinTarget& target, const QString& programFolder) {
    SkinState& state = target.skinState();
    for (int i = 0; i < kSkinButtonCount; ++i) {
        const auto button = static_cast<SkinButton>(i);
        state.pressedButtons[i] =
            loadOptionalPixmap(skinFile(state, skinButtonBaseName(button) + "down.png"));
    }
    for (int i = 0; i < kSkinStatePictureCount; ++i) {
        QPixmap picture = loadOptionalPixmap(skinFile(state, kStatePictures[i]));
        // The fallback uses the same file name in the program folder.
        if (picture.isNull())
            picture = loadOptionalPixmap(resolvePathIgnoringCase(programFolder, kStatePictures[i]));
        // A state picture found in neither place leaves the target's current one in place.
        if (!picture.isNull()) target.setStatePicture(static_cast<SkinStatePicture>(i), picture);
    }
}

void repaintAllWindows() {
    for (QWidget* widget : QApplication::topLevelWidgets()) widget->update();
}

}  // namespace

SkinLoadResult loadSkin(SkinTarget& target, const QString& name) {
    return loadSkin(target, name, programFolder());
}

SkinLoadResult loadSkin(SkinTarget& target, const QString& name, const QString& programFolder) {
    SkinState& state = target.skinState();
    QWidget& window = target.skinWindow();
    // Restored only on success; on an error the title keeps "Settings" or "Loading...".
    const QString titleBefore = target.titleText();

    // Phase 1: parameters.
    target.setTitleText(QStringLiteral("Settings"));
    state.name = name;
    // The trailing '/' gives the skin folder the same form as the program folder.
    state.folder = resolvePathIgnoringCase(programFolder, "Skins/" + name) + '/';
    if (!readSkinParameters(
            target, resolvePathIgnoringCase(programFolder, QStringLiteral("Skins.ini")), name)) {
        showErrorBox(QString::fromLatin1(kSkinParameterError), &window);
        // Returns before any picture or shape is touched; the title still reads "Settings".
        return SkinLoadResult::ParameterError;
    }

    // Phase 2: pictures.
    repaintAllWindows();
    try {
        applyRequiredPictures(target);
    } catch (const SkinPictureError&) {
        showErrorBox(QString::fromLatin1(kSkinPictureError), &window);
        // The window is left unshown, and the title reads "Loading...".
        return SkinLoadResult::PictureError;
    }
    applyOptionalPictures(target, programFolder);
    target.setTitleText(titleBefore);
    target.setTitleScrolling(true);
    window.show();
    window.update();
    // Runs pending events so that the show and repaint take effect before the caller continues.
    QCoreApplication::processEvents();
    return SkinLoadResult::Loaded;
}

QStringList listSkins() { return listSkins(programFolder()); }

QStringList listSkins(const QString& programFolder) {
    // The path is encoded to the local file-name bytes because IniFile takes a std::string.
    const IniFile ini(
        QFile::encodeName(resolvePathIgnoringCase(programFolder, QStringLiteral("Skins.ini")))
            .toStdString());
    QStringList names;
    for (const std::string& section : ini.readSections())
        names.append(QString::fromStdString(section));
    return names;
}

}  // namespace vornacle
