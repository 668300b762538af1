#pragma once

#include <QString>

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
QString FilePath();

QString ReadString(const QString& name, const QString& default_value);
bool ReadBool(const QString& name, bool default_value);
int ReadInteger(const QString& name, int default_value);

bool WriteString(const QString& name, const QString& value);
bool WriteBool(const QString& name, bool value);
bool WriteInteger(const QString& name, int value);

}  // namespace settings
}  // namespace vornacle
