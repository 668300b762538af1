#pragma once

// The two commands of vornacle-tag. Texts on the command line and in the
// output are UTF-8; the tag library's ISO-8859-1 texts are converted here.

#include <iosfwd>
#include <string>
#include <vector>

namespace vornacle::tagtool {

// Prints the tag of `file`, one item per line; returns the exit status.
int show(const std::string& file, std::ostream& out, std::ostream& err);

// Applies ID=TEXT assignments and saves; returns the exit status.
int set(const std::string& file, const std::vector<std::string>& assignments, std::ostream& out,
        std::ostream& err);

}  // namespace vornacle::tagtool
