#include "search/ScopeScan.h"

#include "textstore/BookFiles.h"

namespace lumavers {

namespace {

// The book line raw as a block read found it (its CR still on), in the form
// readBookLine gives it: raw itself when no conversion can change it (a line
// without a byte that may begin a UTF-8 character), else made in scratch.
std::string_view plainBookLine(std::string& scratch, std::string_view raw) {
    if (raw.ends_with('\r')) raw.remove_suffix(1);
    for (const char c : raw) {
        if (static_cast<unsigned char>(c) >= 0xC0) {
            takeBookLine(scratch, raw);
            return scratch;
        }
    }
    return raw;
}

}  // namespace

void openScanBook(TextFiles& files, const Version& version, ScanPlace& place) {
    openBook(files, version, BookCatalogue::kItems[place.book]);
    place.open = true;
}

ScopeScan::End ScopeScan::run(const BookRange& scope, ScanPlace& place, ScanSink& sink, std::string* display) {
    using Next = ScanSink::Next;
    if (!place.open) openScanBook(files_, version_, place);
    BookLines lines(files_, kBookChannel, finder_);
    for (;;) {
        std::string_view raw;
        if (!lines.next(raw)) {
            if (sink.idle() == Next::Stop) return End::Stopped;
            continue;
        }
        const std::string_view book = BookCatalogue::kItems[place.book];
        const std::string_view line = display ? takeDisplayLine(*display, book, raw) : plainBookLine(plain_, raw);
        if (line == "eof") {
            const bool lastBook = place.book == scope.last;
            if (sink.bookEnd(place.book, lastBook) == Next::Stop) return End::Stopped;
            files_.close(kBookChannel);
            place.open = false;
            if (lastBook) return End::Finished;
            ++place.book;
            openScanBook(files_, version_, place);
            continue;
        }
        if (!matchVerse(line, query_, found_, lowerText_)) continue;
        const ScannedVerse verse{place.book, display ? std::string_view(*display) : line, line, found_, lowerText_};
        if (sink.verse(verse) == Next::Stop) return End::Stopped;
    }
}

}  // namespace lumavers
