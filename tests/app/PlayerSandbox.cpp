#include "PlayerSandbox.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace vornacle::test {
namespace {

fs::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value)
        throw std::runtime_error(std::string(name) + " is not set (run through ctest)");
    return value;
}

}  // namespace

PlayerSandbox::PlayerSandbox() {
    fs::create_directories(ConfigHome());
    fs::copy(FromEnvironment("VORNACLE_SOURCE_DIR") / "data", ProgramFolder(),
             fs::copy_options::recursive);
    fs::remove(File("CMakeLists.txt"));
}

void PlayerSandbox::Write(const std::string& name, const std::string& bytes) const {
    root_.Write("program/" + name, bytes);
}

std::string PlayerSandbox::Read(const std::string& name) const {
    return root_.Read("program/" + name);
}

void PlayerSandbox::WriteSettings(const std::string& text) const {
    fs::create_directories(fs::path(SettingsPath()).parent_path());
    root_.Write("config/Kestrune/Vornacle.ini", text);
}

std::string PlayerSandbox::InstallExecutable() const {
    const fs::path build = FromEnvironment("VORNACLE_BUILD_DIR");
    fs::copy_file(build / "vornacle", File("vornacle"), fs::copy_options::overwrite_existing);
    for (const fs::directory_entry& entry : fs::directory_iterator(build)) {
        if (entry.path().extension() == ".so")
            fs::copy_file(entry.path(), File(entry.path().filename().string()),
                          fs::copy_options::overwrite_existing);
    }
    return File("vornacle");
}

}  // namespace vornacle::test
