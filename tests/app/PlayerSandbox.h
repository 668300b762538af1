#pragma once

#include <string>

#include "tests/support/TempFolder.h"

namespace vornacle::test {

// A throw-away home for one run of the player: a program folder holding every
// data file the program ships (copied from the source tree's data/) and an
// empty folder for XDG_CONFIG_HOME. Both go when the object goes.
class PlayerSandbox {
public:
    PlayerSandbox();

    // The program folder, ending in "/".
    std::string programFolder() const { return root_.file("program/"); }
    std::string configHome() const { return root_.file("config"); }
    // A file in the program folder.
    std::string file(const std::string& name) const { return programFolder() + name; }

    // A file beside the two folders, for whatever a test keeps outside them.
    std::string scratch(const std::string& name) const { return root_.file(name); }

    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    // Replaces the settings file ($XDG_CONFIG_HOME/Kestrune/Vornacle.ini).
    void writeSettings(const std::string& text) const;
    std::string settingsPath() const { return configHome() + "/Kestrune/Vornacle.ini"; }

    // Copies the built executable and its shared libraries (from
    // VORNACLE_BUILD_DIR) into the program folder; returns the executable.
    std::string installExecutable() const;

private:
    TempFolder root_;
};

}  // namespace vornacle::test
