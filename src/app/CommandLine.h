// The command line of lumavers: --help and --version answer on standard output
// and end the program; --sans-accents sets the rule of the word search; an
// unknown option is refused; other arguments are ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wordsearch/WordMatch.h"

namespace lumavers {

struct CommandLineAnswer {
    std::string text;
    bool error = false;  // text goes to standard error
    int exitCode = 0;

    bool operator==(const CommandLineAnswer&) const = default;
};

// What to print for args (the arguments after the program's name) before the
// program ends, or nothing when it is to run as usual. The first of --help (or
// -h), --version and an unknown option decides: an unknown option (an argument
// that begins with "-", other than "-" itself, before any "--") is a short
// French message naming --help, with exit status 2.
std::optional<CommandLineAnswer> commandLineAnswer(const std::vector<std::string_view>& args,
                                                   std::string_view version);

// The rule of the word search that args ask for: AccentBlind when
// --sans-accents stands before any "--".
WordMatch wordMatchOf(const std::vector<std::string_view>& args);

}  // namespace lumavers
