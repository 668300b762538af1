/*
 * Creates a uniquely named folder under TMPDIR, or /tmp when that is unset or empty, in the
 * constructor and deletes the whole tree in the destructor; write and read move raw bytes to and
 * from names resolved through file().
 */
#include "tests/support/TempFolder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vornacle::test {

TempFolder::TempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vornacle-test-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so pattern holds the created path afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    ::chmod(pattern.c_str(), 0755);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The error_code overloads keep the destructor from throwing; a failure leaves the folder
    // behind.
    std::error_code error;
    // Make read-only folders removable again before removing the tree.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_directory(error)) ::chmod(it->path().c_str(), 0755);
    }
    std::filesystem::remove_all(path_, error);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
    // trunc replaces any earlier contents of the file.
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempFolder::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace vornacle::test
