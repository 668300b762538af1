#pragma once

#include <QString>

#include "platform/SettingKeys.h"

namespace vornacle {

// The player's settings store: the file $XDG_CONFIG_HOME/Kestrune/Vornacle.ini
// (XDG_CONFIG_HOME defaults to ~/.config), every value in the section
// [Vornacle]. Each call opens the file, reads or writes one value and closes
// it again; nothing is cached, so a value written by one window is what the
// next reader sees. Any access creates the folder and an empty [Vornacle]
// file when they are missing. Other lines of the file are kept as they are.
//
// Values are typed: text as it is, booleans as 0/1, integers in decimal.
// A missing or unreadable value (not a number, out of range) gives the
// caller's default. Writes return false when the file cannot be written.
namespace settings {

// The settings file's full path, from the environment at the time of the call.
QString filePath();

QString readString(const QString& name, const QString& defaultValue);
bool readBool(const QString& name, bool defaultValue);
int readInteger(const QString& name, int defaultValue);

bool writeString(const QString& name, const QString& value);
bool writeBool(const QString& name, bool value);
bool writeInteger(const QString& name, int value);

// The values of SettingKeys.h, with their defaults.
inline bool value(const BoolKey& key) {
    return readBool(QString::fromLatin1(key.name), key.defaultValue);
}
inline int value(const IntKey& key) {
    return readInteger(QString::fromLatin1(key.name), key.defaultValue);
}
inline QString value(const TextKey& key) {
    return readString(QString::fromLatin1(key.name), QString::fromUtf8(key.defaultValue));
}
inline bool setValue(const BoolKey& key, bool v) {
    return writeBool(QString::fromLatin1(key.name), v);
}
inline bool setValue(const IntKey& key, int v) {
    return writeInteger(QString::fromLatin1(key.name), v);
}
inline bool setValue(const TextKey& key, const QString& v) {
    return writeString(QString::fromLatin1(key.name), v);
}

}  // namespace settings
}  // namespace vornacle
