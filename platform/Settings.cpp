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

QString configHome() {
    // The XDG rules: an unset, empty or relative XDG_CONFIG_HOME is ignored.
    const QString configured = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured)) return configured;
    return QDir::homePath() + QStringLiteral("/.config");
}

// Opens the store: creates its folder and file when missing, as opening the
// settings key created it.
IniFile openStore() {
    const QString path = filePath();
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) file.write("[Vornacle]\r\n");
    }
    return IniFile(QFile::encodeName(path).toStdString());
}

std::optional<std::string> readRaw(const QString& name) {
    // A line break can never be a stored value, so it marks "missing".
    const std::string value = openStore().readString(kSection, name.toStdString(), "\n");
    if (value == "\n") return std::nullopt;
    return value;
}

}  // namespace

QString filePath() { return configHome() + QStringLiteral("/Kestrune/Vornacle.ini"); }

QString readString(const QString& name, const QString& defaultValue) {
    const auto raw = readRaw(name);
    return raw ? QString::fromStdString(*raw) : defaultValue;
}

bool readBool(const QString& name, bool defaultValue) {
    const auto raw = readRaw(name);
    if (!raw) return defaultValue;
    const auto number = parseIniInteger(*raw);
    return number ? *number != 0 : defaultValue;
}

int readInteger(const QString& name, int defaultValue) {
    const auto raw = readRaw(name);
    if (!raw) return defaultValue;
    return parseIniInteger(*raw).value_or(defaultValue);
}

bool writeString(const QString& name, const QString& value) {
    return openStore().writeString(kSection, name.toStdString(), value.toStdString());
}

bool writeBool(const QString& name, bool value) { return writeInteger(name, value ? 1 : 0); }

bool writeInteger(const QString& name, int value) {
    return openStore().writeInteger(kSection, name.toStdString(), value);
}

}  // namespace vornacle::settings
