// What the two programs of the importer share: the command line, the checks
// of the folder, and the writing of a Bible as the book files of a version
// with the summary. lumavers-import reads USFM, OSIS and Zefania files and
// hands SWORD module names to lumavers-import-sword, which alone links the
// SWORD library.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/Bible.h"

namespace lumavers::import {

struct Request {
    std::string source;  // a module name or a path
    std::string prefix;  // "s-" or "d-"
    std::filesystem::path folder = ".";
    bool force = false;
    bool list = false;
    std::string name;  // --nom, UTF-8; empty when not given
};

// Reads args (without the program name) into request. Returns an exit code
// when the command is done already (--help, --version: 0; a wrong command
// line: 2, with the message on err), none when the import is to run.
[[nodiscard]] std::optional<int> parseCommand(const std::vector<std::string>& args, Request& request,
                                              std::ostream& out, std::ostream& err);

// "lumavers-import : message" on err; returns 1.
int failure(std::ostream& err, std::string_view message);

// Where the Bible came from, for the summary.
struct SourceLabel {
    std::string what;     // "USFM", "FreJND, versification DarbyFr"…
    std::string missing;  // "du module", "de la source"
    // The entries of a source folder left aside (a link to nothing, a file
    // that cannot be read, an XML file that is no Bible), with why: named in
    // the summary.
    std::vector<std::string> leftAside;
};

// Writes the 66 books of bible (a book it lacks as an empty one) and the
// version file (the --nom name, else bible.title, else fallbackName) into the
// request's folder (made if needed), as one whole (VersionSwap.h), then the
// summary on out. Returns the exit code: 1, with nothing changed, when bible
// has no verse at all, when the folder cannot be written or is being written
// by another import, when the version is there already and --force was not
// given, or when a file cannot be written.
[[nodiscard]] int writeVersion(const Bible& bible, const Request& request, const SourceLabel& label,
                               std::string_view fallbackName, std::ostream& out, std::ostream& err);

// The usage text of lumavers-import.
void printUsage(std::ostream& out);

}  // namespace lumavers::import
