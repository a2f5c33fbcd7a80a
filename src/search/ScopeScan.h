// The one scan of the word search: it walks the books of a scope in
// catalogue order, reads each in blocks (BookLines), tests the lines the line
// finder points at (matchVerse) and hands each found verse, each end of a
// book and each block read for nothing to a sink. The screens, bibtempo.txt
// rebuilt after a failed save-all, and the one-shot mode are its sinks; the
// scan knows nothing of screens or files but the books.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/TextFile.h"
#include "search/LineScan.h"
#include "search/Query.h"
#include "search/VerseMatch.h"
#include "textstore/BookCatalogue.h"
#include "textstore/Version.h"

namespace lumavers {

// Where a scan of a scope stands.
struct ScanPlace {
    std::size_t book = 0;  // place in the catalogue of the book read, or opened next
    bool open = false;     // that book is open on kBookChannel, read up to where the scan stopped

    // A scan about to begin at the scope's first book.
    static ScanPlace startOf(const BookRange& scope) { return ScanPlace{scope.first, false}; }
};

// A verse the scan found.
struct ScannedVerse {
    std::size_t book;         // its book's place in the catalogue
    std::string_view line;    // the verse display line ("-JN 3.16 ..."), or only the line behind the tag
                              // when the scan was asked for no display line
    std::string_view searched;  // the line behind the tag, as matchVerse looked at it
    const VerseFound& found;    // where the terms stand in it
    std::string_view lowerText;  // what matchVerse left in its folded copy
};

class ScanSink {
public:
    enum class Next { Go, Stop };
    virtual ~ScanSink() = default;
    // A found verse. Stop leaves the book open at the line after it.
    virtual Next verse(const ScannedVerse& verse) = 0;
    // The end line of the book, lastBook when it is the scope's last. After
    // Go the scan closes the book, and opens the next unless it was the last;
    // Stop leaves it open.
    virtual Next bookEnd(std::size_t /*book*/, bool /*lastBook*/) { return Next::Go; }
    // A block was read that held no line to look at: a moment to look at the
    // keyboard. Stop leaves the book open.
    virtual Next idle() { return Next::Go; }
};

// Opens place.book of version on kBookChannel, as a run does first when it
// is not open. Errors as openBook.
void openScanBook(TextFiles& files, const Version& version, ScanPlace& place);

class ScopeScan {
public:
    // The scan of query in version's books, read through files; its line
    // finder is made here once, for every book and every run.
    ScopeScan(TextFiles& files, const Version& version, const Query& query)
        : files_(files), version_(version), query_(query), finder_(query) {}

    enum class End { Stopped, Finished };
    // Goes on from place: opens place.book when it is not open, and reads on
    // until a sink call says Stop (the book left open, place where the scan
    // stands) or the end line of scope's last book has been handed over and
    // the book closed (Finished). With display, each line looked at is made
    // into its verse display line there (the sink is handed it); without,
    // only the line behind the tag is made, and only when it must be
    // converted from UTF-8. Errors of the books (a missing book 53, a book
    // without its end line 62) are raised as numbered errors.
    End run(const BookRange& scope, ScanPlace& place, ScanSink& sink, std::string* display = nullptr);

private:
    TextFiles& files_;
    const Version& version_;
    const Query& query_;
    LineFinder finder_;
    VerseFound found_;
    std::string lowerText_, plain_;
};

}  // namespace lumavers
