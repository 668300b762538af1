/*
 * Builds a throw-away player home inside a TempFolder. The constructor makes the config folder and
 * copies the source tree's data/ into the program folder. The helpers then read and write files
 * relative to "program/" or to the settings path. The source and build locations come from
 * environment variables, and each lookup throws when its variable is missing or empty.
 */
#include "tests/app/PlayerSandbox.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace vornacle::test {
namespace {

fs::path fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value)
        throw std::runtime_error(std::string(name) + " is not set (run through ctest)");
    return value;
}

}  // namespace

PlayerSandbox::PlayerSandbox() {
    fs::create_directories(configHome());
    fs::copy(fromEnvironment("VORNACLE_SOURCE_DIR") / "data", programFolder(),
             fs::copy_options::recursive);
    // The recursive copy also brings data/'s own CMakeLists.txt along; removing it leaves only the
    // copied data files.
    fs::remove(file("CMakeLists.txt"));
}

void PlayerSandbox::write(const std::string& name, const std::string& bytes) const {
    root_.write("program/" + name, bytes);
}

std::string PlayerSandbox::read(const std::string& name) const {
    return root_.read("program/" + name);
}

void PlayerSandbox::writeSettings(const std::string& text) const {
    fs::create_directories(fs::path(settingsPath()).parent_path());
    root_.write("config/Kestrune/Vornacle.ini", text);
}

std::string PlayerSandbox::installExecutable() const {
    const fs::path build = fromEnvironment("VORNACLE_BUILD_DIR");
    // Overwrites any copy from an earlier install, and likewise for each .so found at the top
    // level of the build folder.
    fs::copy_file(build / "vornacle", file("vornacle"), fs::copy_options::overwrite_existing);
    for (const fs::directory_entry& entry : fs::directory_iterator(build)) {
        if (entry.path().extension() == ".so")
            fs::copy_file(entry.path(), file(entry.path().filename().string()),
                          fs::copy_options::overwrite_existing);
    }
    return file("vornacle");
}

}  // namespace vornacle::test
