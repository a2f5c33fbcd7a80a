#include "search/ChapterText.h"

#include <climits>

#include "files/TextFile.h"
#include "search/VerseLookup.h"
#include "text/NumberedError.h"
#include "text/CaseRules.h"
#include "textstore/BookCatalogue.h"
#include "textstore/BookFiles.h"

namespace lumavers {

std::optional<VersePlace> placeOfDisplayLine(std::string_view line) {
    if (!line.starts_with('-')) return std::nullopt;
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const std::string tag = lowerCase(line.substr(1, blank - 1));
    for (std::size_t book = 0; book < BookCatalogue::kBooks; ++book) {
        if (BookCatalogue::kItems[book] != tag) continue;
        const auto number = verseNumber(line.substr(blank + 1));
        if (!number) return std::nullopt;
        return VersePlace{book, number->first, number->second};
    }
    return std::nullopt;
}

std::string shownReference(const VersePlace& place) {
    return upperCase(BookCatalogue::kItems[place.book]) + " " + std::to_string(place.chapter) + "." +
           std::to_string(place.verse);
}

namespace {

// Calls take(line) for each line of the book, as the browse reads it
// (readBookLine), until it returns false or the end line comes. False when
// the book cannot be opened. The chapter is for a look only: a book that
// fails on the way gives the lines read so far, and the screens that read
// it meet the error themselves.
template <typename Take>
bool readBook(const Version& version, std::size_t book, Take take) {
    TextFiles files;
    try {
        openBook(files, version, BookCatalogue::kItems[book]);
    } catch (const NumberedError&) {
        return false;
    }
    try {
        std::string line;
        for (;;) {
            readBookLine(files, line);
            if (line == "eof" || !take(std::string_view(line))) break;
        }
    } catch (const NumberedError&) {
        // A book cut short: without its end line, or a read that failed.
    }
    return true;
}

// The text of a book line behind its numbers and the blanks after them.
std::string_view textOf(std::string_view line) {
    std::size_t at = line.find_first_not_of("0123456789.");
    if (at == std::string_view::npos) return {};
    at = line.find_first_not_of(' ', at);
    return at == std::string_view::npos ? std::string_view{} : line.substr(at);
}

}  // namespace

std::optional<Chapter> readChapter(const Version& version, std::size_t book, long chapter, ChapterPick pick) {
    if (book >= BookCatalogue::kBooks) return std::nullopt;
    // Which chapter, when it is not the one numbered so: the first pass.
    if (pick != ChapterPick::At) {
        long found = pick == ChapterPick::After ? LONG_MAX : LONG_MIN;
        const bool readable = readBook(version, book, [&](std::string_view line) {
            const auto number = verseNumber(line);
            if (!number) return true;
            if (pick == ChapterPick::After && number->first > chapter && number->first < found) found = number->first;
            if (pick == ChapterPick::Before && number->first < chapter && number->first > found) found = number->first;
            return true;
        });
        if (!readable || found == LONG_MAX || found == LONG_MIN) return std::nullopt;
        chapter = found;
    }
    Chapter read{book, chapter, {}};
    bool inChapter = false;
    const bool readable = readBook(version, book, [&](std::string_view line) {
        const auto number = verseNumber(line);
        if (!number) {
            // A line without numbers goes on the verse before it.
            if (inChapter && !line.empty()) {
                std::string& text = read.verses.back().text;
                if (!text.empty()) text += ' ';
                text += line;
            }
            return true;
        }
        inChapter = number->first == chapter;
        if (inChapter) read.verses.push_back({number->second, std::string(textOf(line))});
        return true;
    });
    if (!readable || read.verses.empty()) return std::nullopt;
    return read;
}

std::optional<Chapter> nextChapter(const Version& version, std::size_t book, long chapter) {
    for (; book < BookCatalogue::kBooks; ++book, chapter = LONG_MIN) {
        if (auto next = readChapter(version, book, chapter, ChapterPick::After)) return next;
    }
    return std::nullopt;
}

std::optional<Chapter> previousChapter(const Version& version, std::size_t book, long chapter) {
    for (;; --book, chapter = LONG_MAX) {
        if (auto before = readChapter(version, book, chapter, ChapterPick::Before)) return before;
        if (book == 0) return std::nullopt;
    }
}

}  // namespace lumavers
