#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <optional>

#include "platform/ini/IniFile.h"
#include "platform/ini/IniInteger.h"

namespace vornacle::settings {
namespace {

constexpr char kSection[] = "Vornacle";

QString ConfigHome() {
    // The XDG rules: an unset, empty or relative XDG_CONFIG_HOME is ignored.
    const QString configured = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured)) return configured;
    return QDir::homePath() + QStringLiteral("/.config");
}

// Opens the store: creates its folder and file when missing, as opening the
// settings key created it.
IniFile OpenStore() {
    const QString path = FilePath();
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) file.write("[Vornacle]\r\n");
    }
    return IniFile(QFile::encodeName(path).toStdString());
}

std::optional<std::string> ReadRaw(const QString& name) {
    // A line break can never be a stored value, so it marks "missing".
    const std::string value = OpenStore().ReadString(kSection, name.toStdString(), "\n");
    if (value == "\n") return std::nullopt;
    return value;
}

}  // namespace

QString FilePath() { return ConfigHome() + QStringLiteral("/Kestrune/Vornacle.ini"); }

QString ReadString(const QString& name, const QString& default_value) {
    const auto raw = ReadRaw(name);
    return raw ? QString::fromStdString(*raw) : default_value;
}

bool ReadBool(const QString& name, bool default_value) {
    const auto raw = ReadRaw(name);
    if (!raw) return default_value;
    const auto number = ParseIniInteger(*raw);
    return number ? *number != 0 : default_value;
}

int ReadInteger(const QString& name, int default_value) {
    const auto raw = ReadRaw(name);
    if (!raw) return default_value;
    return ParseIniInteger(*raw).value_or(default_value);
}

bool WriteString(const QString& name, const QString& value) {
    return OpenStore().WriteString(kSection, name.toStdString(), value.toStdString());
}

bool WriteBool(const QString& name, bool value) { return WriteInteger(name, value ? 1 : 0); }

bool WriteInteger(const QString& name, int value) {
    return OpenStore().WriteInteger(kSection, name.toStdString(), value);
}

}  // namespace vornacle::settings
