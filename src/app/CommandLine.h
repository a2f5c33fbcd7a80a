// The command line of lumavers: --help and --version answer on standard output
// and end the program; --verset and --cherche ask for the one-shot mode, which
// prints a lookup or a search and ends; --sans-accents and --avec-accents set
// the rule of the word search for the run. An unknown option, or an option that lacks its value or does
// not go with the others, is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "textstore/WordMatch.h"

namespace lumavers {

struct CommandLineAnswer {
    std::string text;
    bool error = false;  // text goes to standard error
    int exitCode = 0;

    bool operator==(const CommandLineAnswer&) const = default;
};

// What the program is asked to do, the options' values as typed.
struct CommandLineRequest {
    enum class Mode { Screens, Verse, Search };
    Mode mode = Mode::Screens;
    WordMatch match = WordMatch::Default;  // --sans-accents
    std::string reference;                 // --verset, with the operands that follow it
    std::string words;                     // --cherche
    std::string scope = "bi";              // --dans
    std::string version = "s";             // --bible: "s" or "d", the first of a pair
    bool countOnly = false;                // --compte
    std::optional<bool> colour;            // --couleur oui|non: the colour question answered
    // The screens: the operands joined, a reference to open on ("" for none).
    std::string startReference;
    bool matchGiven = false;               // --sans-accents or --avec-accents: before the settings
    // --bible s,d or d,s with --verset: the letter of the version each verse
    // is printed in too, after the first ("" for one version).
    std::string besideVersion;
    bool referencesOnly = false;           // --references: the references of the verses found alone

    bool operator==(const CommandLineRequest&) const = default;
};

struct CommandLine {
    std::optional<CommandLineAnswer> answer;  // to print before the program ends at once
    CommandLineRequest request;               // otherwise, what to run
};

// Reads args (the arguments after the program's name). The first of --help
// (or -h), --version and an unknown option decides; an unknown option (an
// argument that begins with "-", other than "-" itself, before any "--") is a
// short French message naming --help, with exit status 2, and so is every
// other usage error. Options with a value take it from the next argument or
// after "=" (--dans=nt). Operands are joined to the reference of --verset with
// spaces (--verset jn 3.16); with --cherche, or with neither (the screens), the
// first one is refused as an argument too many. Without either, operands are
// a reference the screens open on (lumavers jean 3.16), with --bible and
// --couleur oui|non (the colour question answered). --bible takes one letter,
// or two different ones with --verset only (s,d); --references goes with
// --cherche only, and not with --compte.
CommandLine readCommandLine(const std::vector<std::string_view>& args, std::string_view version);

}  // namespace lumavers
