#pragma once

// Running the outside programs of the tests (mutagen's Python, vornacle-tag).

#include <string>
#include <vector>

namespace tagtest {

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // standard output
    std::string errors;  // standard error
};

// Runs the program with its arguments, no shell involved.
ProcessResult RunProgram(const std::vector<std::string>& command);

// True when /usr/bin/python3 can import mutagen.
bool MutagenAvailable();

std::vector<std::string> Lines(const std::string& text);

}  // namespace tagtest
