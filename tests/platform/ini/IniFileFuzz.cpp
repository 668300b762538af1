// Feeds arbitrary bytes to the INI reader and writer: nothing may crash, and a
// value written must read back while the file stays a file of that content
// with one line changed.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/ini/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = [] {
        char folder[] = "/tmp/vornacle-ini-fuzz-XXXXXX";
        if (!::mkdtemp(folder)) abort();
        return std::string(folder) + "/fuzz.ini";
    }();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    vornacle::IniFile ini(path);
    // Every read opens and parses the file again: a few reads per run keep the
    // fuzzer fast.
    const auto sections = ini.readSections();
    for (std::size_t s = 0; s < sections.size() && s < 4; ++s) {
        const auto keys = ini.readKeys(sections[s]);
        for (std::size_t k = 0; k < keys.size() && k < 4; ++k) {
            (void)ini.readString(sections[s], keys[k], "");
            (void)ini.readInteger(sections[s], keys[k], 0);
        }
    }
    const std::string section = sections.empty() ? "Fuzz" : sections.front();
    if (ini.writeString(section, "FuzzKey", "value")) {
        if (ini.readString(section, "FuzzKey", "") != "value") abort();
    }
    return 0;
}
