// The word scan of a book file two ways: the block scan (BookLines) and a
// plain reference that reads every line with readLine and searches each one.
// Both give the lines whose verse text holds the word, as the scan takes them
// (without the CR, UTF-8 lines in their CP437 form), up to the end line, and
// the error number that stopped the reading (0 at the end line). Shared by the
// tests and the fuzz target that compares them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/NumberedError.h"
#include "console/TextFile.h"
#include "textstore/BookLine.h"
#include "wordsearch/Highlight.h"
#include "wordsearch/LineScan.h"

namespace lumavers::scanref {

struct Outcome {
    std::vector<std::string> found;
    int error = 0;
    bool operator==(const Outcome&) const = default;
};

inline bool verseTextHolds(const std::string& line, std::string_view word) {
    return findWordIgnoringCapitals(std::string_view(line).substr(verseTextStart(line)), word, 1) != 0;
}

// word: lower-cased, not empty.
inline Outcome lineByLine(const std::string& file, std::string_view word) {
    Outcome outcome;
    TextFiles files;
    try {
        files.open(file, 1, FileMode::Read);
        for (std::string line;;) {
            files.readLine(1, line);
            acceptUtf8BookLine(line);
            if (line == "eof") break;
            if (verseTextHolds(line, word)) outcome.found.push_back(line);
        }
    } catch (const NumberedError& error) {
        outcome.error = error.number;
    }
    return outcome;
}

inline Outcome inBlocks(const std::string& file, std::string_view word) {
    Outcome outcome;
    TextFiles files;
    try {
        files.open(file, 1, FileMode::Read);
        BookLines lines(files, 1, word);
        for (std::string_view raw;;) {
            if (!lines.next(raw)) continue;
            if (raw.ends_with('\r')) raw.remove_suffix(1);
            std::string line(raw);
            acceptUtf8BookLine(line);
            if (line == "eof") break;
            if (verseTextHolds(line, word)) outcome.found.push_back(line);
        }
    } catch (const NumberedError& error) {
        outcome.error = error.number;
    }
    return outcome;
}

}  // namespace lumavers::scanref
