// lumavers-import: turns an installed SWORD Bible module into the 66 book
// files of one version, and writes the module's name into the version file.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace lumavers::import {

// The whole command: args without the program name; returns the exit code
// (0 done, 1 the import could not be done, 2 a wrong command line). Messages
// go to err, the listing and the summary to out; progress goes to err when it
// is a terminal.
[[nodiscard]] int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lumavers::import
