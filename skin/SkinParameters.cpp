#include "skin/SkinParameters.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>

#include "platform/ini/IniFile.h"

namespace vornacle {

namespace {

// One place of a control: the keys of its left and top.
struct PlaceKeys {
    SkinControl control;
    const char* left;
    const char* top;
};

// The places in the order the skin format lists them; the title's and the
// spectrum's sizes follow their places.
constexpr PlaceKeys kPlaces[] = {
    {SkinControl::PlaylistButton, "PlbtnLeft", "PlbtnTop"},
    {SkinControl::PreviousButton, "PrevBtnLeft", "PrevBtnTop"},
    {SkinControl::PlayButton, "PlayBtnLeft", "PlayBtnTop"},
    {SkinControl::StopButton, "StopBtnLeft", "StopBtnTop"},
    {SkinControl::PauseButton, "PsBtnLeft", "PsBtnTop"},
    {SkinControl::NextButton, "NextBtnLeft", "NextBtnTop"},
    {SkinControl::StatusDisplay, "SdisplayLeft", "SdisplayTop"},
    {SkinControl::Title, "SongTitleLeft", "SongTitleTop"},
};
constexpr PlaceKeys kPlacesAfterTitle[] = {
    {SkinControl::PositionSlider, "PosSliderLeft", "PosSliderTop"},
    {SkinControl::BalanceSlider, "PosBalLeft", "PosBalTop"},
    {SkinControl::VolumeSlider, "PosVolLeft", "PosVolTop"},
    {SkinControl::ChannelIndicator, "PosChiLeft", "PosChiTop"},
};

// True when the file is missing (every key takes its default) or can be read.
bool readableOrMissing(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return true;
    if (!info.isFile() || info.size() > qint64(IniFile::kMaxFileBytes)) return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

class SectionReader {
public:
    SectionReader(const QString& iniPath, const QString& section)
        : ini_(QFile::encodeName(iniPath).toStdString()), section_(section.toStdString()) {}

    int integer(const char* key, int defaultValue) const {
        return ini_.readInteger(section_, key, defaultValue);
    }
    // A place or size inside the main window: kept to a range no skin needs to
    // leave, so that no sum of them overflows on its way into a QRect.
    int coordinate(const char* key, int defaultValue) const {
        return std::clamp(integer(key, defaultValue), -kMaxSkinCoordinate, kMaxSkinCoordinate);
    }
    QString text(const char* key, const char* defaultValue) const {
        return QString::fromStdString(ini_.readString(section_, key, defaultValue));
    }

private:
    IniFile ini_;
    std::string section_;
};

void place(SkinTarget& target, const SectionReader& ini, const PlaceKeys& keys) {
    const QPoint at(ini.coordinate(keys.left, 0), ini.coordinate(keys.top, 0));
    if (QWidget* widget = target.skinControl(keys.control)) widget->move(at);
}

void resize(SkinTarget& target, SkinControl control, QSize size) {
    if (QWidget* widget = target.skinControl(control)) widget->resize(size.expandedTo(QSize(0, 0)));
}

}  // namespace

QColor colorFromSkinNumber(int number) {
    const auto bits = static_cast<quint32>(number);
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

bool readSkinParameters(SkinTarget& target, const QString& iniPath, const QString& name) {
    if (!readableOrMissing(iniPath)) return false;
    const SectionReader ini(iniPath, name);

    for (const PlaceKeys& keys : kPlaces) place(target, ini, keys);
    resize(target, SkinControl::Title,
           QSize(ini.coordinate("SongTitleWidth", 0), ini.coordinate("SongTitleHeight", 0)));
    for (const PlaceKeys& keys : kPlacesAfterTitle) place(target, ini, keys);
    target.setTitleColor(colorFromSkinNumber(ini.integer("SongTitleBC", 0)));
    place(target, ini, {SkinControl::Spectrum, "SpectrumLeft", "SpectrumTop"});
    resize(target, SkinControl::Spectrum,
           QSize(ini.coordinate("SpectrumWidth", kDefaultSpectrumWidth),
                 ini.coordinate("SpectrumHeight", kDefaultSpectrumHeight)));
    target.skinState().visual = ini.text("Visual", "Spectrum");
    return true;
}

}  // namespace vornacle
