// The word scan of a book file two ways: the block scan (BookLines) and a
// plain reference that reads every line with readLine and searches each one.
// Both give the lines whose verse text holds the word by a rule of the word
// search (the default or the accent-blind one), as the scan takes them
// (without the CR, UTF-8 lines in their CP437 form), up to the end line, and
// the error number that stopped the reading (0 at the end line). Shared by the
// tests and the fuzz target that compares them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/TextFile.h"
#include "text/NumberedError.h"
#include "textstore/BookLine.h"
#include "textstore/WordMatch.h"
#include "search/LineScan.h"
#include "search/WordFind.h"

namespace lumavers::scanref {

struct Outcome {
    std::vector<std::string> found;
    int error = 0;
    bool operator==(const Outcome&) const = default;
};

// The plain form of the rule: the verse text folded, searched byte by byte.
inline bool verseTextHolds(const std::string& line, std::string_view word, WordMatch match) {
    return folded(std::string_view(line).substr(verseTextStart(line)), match).find(word) != std::string::npos;
}

// Reads the book with nextLine(files, line) until the end line, keeping the
// lines whose verse text holds word (folded by the rule, not empty).
template <typename NextLine>
Outcome collect(const std::string& file, std::string_view word, WordMatch match, NextLine nextLine) {
    Outcome outcome;
    // Reads of a block at most, so that small books already span several.
    TextFiles files(TextFiles::kBlock);
    try {
        files.open(file, 1, FileMode::Read);
        for (std::string line;;) {
            nextLine(files, line);
            acceptUtf8BookLine(line);
            if (line == "eof") break;
            if (verseTextHolds(line, word, match)) outcome.found.push_back(line);
        }
    } catch (const NumberedError& error) {
        outcome.error = error.number;
    }
    return outcome;
}

inline Outcome lineByLine(const std::string& file, std::string_view word, WordMatch match = WordMatch::Default) {
    return collect(file, word, match, [](TextFiles& files, std::string& line) { files.readLine(1, line); });
}

inline Outcome inBlocks(const std::string& file, std::string_view word, WordMatch match = WordMatch::Default) {
    const Query query = queryOfWords(word, {}, match);
    const LineFinder finder(query);
    std::optional<BookLines> lines;
    return collect(file, word, match, [&](TextFiles& files, std::string& line) {
        if (!lines) lines.emplace(files, 1, finder);
        std::string_view raw;
        while (!lines->next(raw)) {}
        if (raw.ends_with('\r')) raw.remove_suffix(1);
        line.assign(raw);
    });
}

}  // namespace lumavers::scanref
