/*
 * Thin wrappers that build shell command lines for lame, oggenc and flac and report success by
 * exit status; every command goes through run, which discards the encoder's output.
 */
#include "tests/support/Encoders.h"

#include <cstdlib>

namespace vornacle::test {

bool run(const std::string& command) {
    // std::system returns the shell's status, and 0 means the command exited with 0.
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

bool encodeMp3(const std::string& wav, const std::string& mp3, const std::string& options) {
    return run("lame --quiet " + options + " '" + wav + "' '" + mp3 + "'");
}

bool encodeOgg(const std::string& wav, const std::string& ogg, const std::string& options) {
    return run("oggenc --quiet " + options + " -o '" + ogg + "' '" + wav + "'");
}

bool encodeFlac(const std::string& wav, const std::string& flac) {
    return run("flac --silent --force -o '" + flac + "' '" + wav + "'");
}

}  // namespace vornacle::test
