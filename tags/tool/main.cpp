// vornacle-tag show FILE
// vornacle-tag set FILE ID=TEXT [ID=TEXT ...]

#include <iostream>
#include <string>
#include <vector>

#include "tags/tool/TagCommands.h"

// Dispatches the command line to the two tag commands: exactly two arguments starting with show,
// or three or more starting with set, where everything after the file is passed on as assignments;
// any other shape prints the usage and returns 2.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "show") {
        return vornacle::tagtool::show(args[1], std::cout, std::cerr);
    }
    if (args.size() >= 3 && args[0] == "set") {
        return vornacle::tagtool::set(args[1], {args.begin() + 2, args.end()}, std::cout,
                                      std::cerr);
    }
    std::cerr << "usage: vornacle-tag show FILE\n"
                 "       vornacle-tag set FILE ID=TEXT [ID=TEXT ...]\n";
    return 2;
}
