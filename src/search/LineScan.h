// The fast part of the word scan: in a block of whole lines, the next line
// that needs a closer look, found without looking at the lines one by one.
//
// A line needs a closer look when it may hold the word (a rare pair of the
// word's bytes stands in it, capitals or not; accent-blind, also in one of
// their accented forms; of a query of two words, of the rarer), when it may
// be the end line "eof", or when it holds a byte that can begin a multi-byte
// UTF-8 character (0xC0 and up), since such a line may read differently once
// converted. Every other line certainly does not hold the word and is passed
// over.
#pragma once

#include <array>
#include <cstddef>
#include <source_location>
#include <string>
#include <string_view>

#include "files/TextFile.h"
#include "search/Query.h"
#include "textstore/WordMatch.h"

namespace lumavers {

// Whether the finder reads 64 bytes at a time with AVX2: set at start from the
// processor. The tests turn it off to check the 16-byte search that processors
// without AVX2 get.
extern bool lineFinderUsesAvx2;

class LineFinder {
public:
    // Bytes behind the end of a block that the finder may read (and ignore).
    static constexpr std::size_t kSlack = 128;

    // The lines that may hold query: with a term or two, a line needs a
    // closer look when it may hold them, and the finder looks for whichever
    // is rarer; of more, it looks at the first two of a plain query and at
    // the two longest texts that a line holding a signed query holds for sure
    // (a whole word, the longest word of a phrase), found accent-blind; when
    // no term has such a text (forms that share no beginning), every line
    // needs a closer look. One finder serves a whole search: what it learns
    // of the text in the first book goes on paying in the next.
    explicit LineFinder(const Query& query);

    struct Line {
        std::size_t start;  // first byte of the line
        std::size_t end;    // its line feed, or the end of the block
    };

    // The first line at or after from (a line start) of the block data[0, size)
    // that needs a closer look; {size, size} when none does. kSlack bytes
    // behind data + size must be readable. When the block's last line is an
    // end line, a possible end line with no line that may hold the word
    // between it and that last line may be passed over for the last line: a
    // reader that stops at the first end line takes the same lines either way.
    Line next(const char* data, std::size_t from, std::size_t size) const;

    // How the byte looked for alone on long stretches fares in the text:
    // phase 0 and 1 try the rarer byte of the pair and the other, phase 2
    // keeps the better of them, phase kNoFilter looks without any once that
    // one too was found too often for nothing.
    static constexpr int kNoFilter = 3;
    // How many bytes are looked at without a filter before they are tried
    // again: twice as many after each try that failed, up to the most.
    static constexpr std::size_t kFilterRest = 128 * 1024;
    static constexpr std::size_t kMostFilterRest = 4 * 1024 * 1024;
    struct FilterCounts {
        bool sampled = false;    // the start of the text looked at for the rarer bytes
        int phase = 0;
        int better = 0;          // which byte phase 2 keeps
        std::size_t looked = 0;  // bytes looked at in this phase (without any: kFilterRest at most)
        std::size_t idle = 0;    // blocks sent to the whole test for nothing in this phase
        struct Tried {
            std::size_t looked = 0, idle = 0;
        };
        Tried tried[2];                     // the counts of phase 0 and 1 when they gave up
        std::size_t rest = kFilterRest;     // how long phase kNoFilter lasts
    };

private:
    // word is the searched word folded by the rule match, never empty.
    // otherWord, folded likewise, is the second word of a query of two or
    // empty.
    LineFinder(std::string_view word, WordMatch match, std::string_view otherWord);

    template <bool kFromHigh, bool kEnds>
    std::size_t firstHit(const char* data, std::size_t from, std::size_t size) const;

    // Counts the bytes of the words in the first bytes of the text (and again
    // after each rest of the filters) and, by the default rule, chooses the
    // pair again by how often the text has them rather than by the table.
    void choosePairFromText(const char* data, std::size_t size) const;

    // Only what the search costs depends on the pair and the counts: any pair
    // of the words' bytes at their distance is one that a line holding the
    // query holds, and the lines that hold it are then looked at whole.
    mutable char first_, second_;   // the pair of the word's bytes looked for, case bit set
    mutable std::size_t distance_;  // how far the second stands behind the first
    mutable bool secondRarer_;      // the second is the rarer of the two, in the text or by the table
    mutable FilterCounts counts_;
    mutable bool pairChosen_ = false;  // by the text
    bool everyLine_ = false;           // every line needs a closer look
    // By the default rule, the words the pair may be taken from; empty
    // accent-blind, where the pair stays the table's.
    std::string words_[2];
    // Accent-blind: the forms of 0x80 and up of the first and the second byte
    // of the pair (whether there are any, 0x80 in firstHigh_ and secondHigh_;
    // which ones, in the rows of LineScan.cpp's highForms). None by default.
    bool fromHigh_ = false;
    char firstHigh_ = 0, secondHigh_ = 0;
    std::array<char, 16> firstHighRows_{}, secondHighRows_{};
};

// The lines of a book file open for reading that need a closer look, read
// in blocks of the file's buffer: the partial last line of a block waits for
// the next read, and a line longer than the buffer grows it for that line.
class BookLines {
public:
    // The lines finder points at; finder must outlive this.
    BookLines(TextFiles& files, int channel, const LineFinder& finder)
        : files_(files), channel_(channel), finder_(finder) {}

    // The next line of the file that needs a closer look, as read (its CR
    // still on), taken from the file; false instead when a block was read and
    // none was found yet (a moment to look at the keyboard). Past the last
    // line it raises the file's error 62, like TextFiles::readLine. line stays
    // good until the next call. Errors carry the caller's source line.
    bool next(std::string_view& line, std::source_location where = std::source_location::current());

private:
    TextFiles& files_;
    int channel_;
    const LineFinder& finder_;
};

// Where the verse text of a line as read begins: behind its leading
// chapter.verse and the blanks after it; 0 for a line without that number.
std::size_t verseTextStart(std::string_view line);

}  // namespace lumavers
