// The word scan of a book file two ways: the block scan (BookLines) and a
// plain reference that reads every line with readLine and searches each one.
// Both give the lines whose verse text holds the word, as the scan takes them
// (without the CR, UTF-8 lines in their CP437 form), up to the end line, and
// the error number that stopped the reading (0 at the end line). Shared by the
// tests and the fuzz target that compares them.
#pragma once

#include <optional>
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

// Reads the book with nextLine(files, line) until the end line, keeping the
// lines whose verse text holds word (lower-cased, not empty).
template <typename NextLine>
Outcome collect(const std::string& file, std::string_view word, NextLine nextLine) {
    Outcome outcome;
    TextFiles files;
    try {
        files.open(file, 1, FileMode::Read);
        for (std::string line;;) {
            nextLine(files, line);
            acceptUtf8BookLine(line);
            if (line == "eof") break;
            if (verseTextHolds(line, word)) outcome.found.push_back(line);
        }
    } catch (const NumberedError& error) {
        outcome.error = error.number;
    }
    return outcome;
}

inline Outcome lineByLine(const std::string& file, std::string_view word) {
    return collect(file, word, [](TextFiles& files, std::string& line) { files.readLine(1, line); });
}

inline Outcome inBlocks(const std::string& file, std::string_view word) {
    std::optional<BookLines> lines;
    return collect(file, word, [&](TextFiles& files, std::string& line) {
        if (!lines) lines.emplace(files, 1, word);
        std::string_view raw;
        while (!lines->next(raw)) {}
        if (raw.ends_with('\r')) raw.remove_suffix(1);
        line.assign(raw);
    });
}

}  // namespace lumavers::scanref
