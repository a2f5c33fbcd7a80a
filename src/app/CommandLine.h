// The command line of lumavers: --help and --version answer on standard output
// and end the program; every other argument is ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumavers {

// The text to print for args (the arguments after the program's name), or
// nothing when the program is to run as usual. The first of --help (or -h) and
// --version decides.
std::optional<std::string> commandLineAnswer(const std::vector<std::string_view>& args, std::string_view version);

}  // namespace lumavers
