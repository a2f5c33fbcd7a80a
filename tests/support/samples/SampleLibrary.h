// lumavers-samples: writes a complete made-up library, the 66 books of both
// versions, in the book file format the program reads.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "support/samples/SampleText.h"

namespace lumavers::samples {

inline constexpr Version kVersions[] = {Version::S, Version::D};

// "s-" or "d-", the start of the version's file names.
std::string_view prefixOf(Version version);

struct BookPlan {
    std::string_view abbreviation;
    std::vector<int> verseCounts;  // verses of chapter 1, 2, ...
};

// The chapters and verses of the 66 books, in catalogue order, from the table
// built into the program (versification.tsv).
const std::vector<BookPlan>& versification();

// "s-jn.txt": prefix, abbreviation, ".txt".
std::string bookFileName(Version version, std::size_t book);

// The bytes of one book file: "chapter.verse", four spaces and the text on
// each line, CR LF, then "eof". With scale above 1 the book's verses come
// again scale times, the chapters numbering on (a 50-chapter book repeats as
// chapters 51 to 100).
std::string bookFile(Version version, std::size_t book, int scale);

// Writes the 132 book files into folder, creating it if needed. Returns an
// empty string, or the French message of what failed.
std::string writeLibrary(const std::filesystem::path& folder, int scale);

// The whole command: args without the program name; returns the exit code
// (0 done, 1 a folder or file could not be written, 2 a wrong command line).
// --help and --version print on out and write nothing.
int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lumavers::samples
