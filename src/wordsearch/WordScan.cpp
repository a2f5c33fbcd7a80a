#include "wordsearch/WordScan.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "notebook/NotebookWriter.h"
#include "notebook/ScratchFiles.h"
#include "text/CaseRules.h"
#include "text/Cp437.h"
#include "textstore/BookFiles.h"
#include "wordsearch/LineScan.h"
#include "wordsearch/VerseMatch.h"
#include "wordsearch/WordFind.h"
#include "wordsearch/WordQuery.h"
#include "wordsearch/WordSearch.h"

namespace lumavers {

namespace {

// Found verses wait in memory until they pass this many characters.
constexpr std::size_t kResultLimit = 8000;

constexpr std::string_view kClosingMessage = "                    <<<<<<<< Fin de la recherche. >>>>>>>>";

void openScopeBook(Program& program) {
    AppState& s = program.state;
    s.currentLine.clear();
    openBook(program.files, s.versionFolder, s.versionPrefix, s.scan.scopeBook);
}

// The next book of a several-book scope, from where the catalogue's cursor
// stands.
void nextScopeBook(Program& program) {
    AppState& s = program.state;
    for (;;) {
        lowerInto(s.scan.catalogueItem, program.catalogue.nextItem());
        if (!s.scan.ntScope) break;
        if (s.scan.catalogueItem == "mt") {
            s.scan.ntScope = false;
            break;
        }
    }
    s.scan.scopeBook = s.scan.catalogueItem;
    openScopeBook(program);
}

// takeDisplayLine into currentLine, for the book being scanned: a found
// verse is thus copied once, already in the form it is shown.
std::string_view takeScannedLine(AppState& s, std::string_view raw) {
    return takeDisplayLine(s.currentLine, s.scan.scopeBook, raw);
}

// Adds a found verse display line to the results waiting in memory; true
// when they then pass the limit, and are to be written out.
bool addResult(std::string& results, std::string_view line) {
    results += ' ';
    results += line;
    results += "\r\n";
    return results.size() > kResultLimit;
}

// Writes to `results` what a scan of the search in s gave bibtempo.txt from
// its first book until it had kept `verses` verses and finished `books`
// books: the same books read again, with the same finder, match and flushes.
// waiting becomes the results the scan then held in memory, not yet
// written. Reads the books with files of its own, so the book the scan may
// hold open is left alone.
void replayResults(const AppState& s, ResultsWriter& results, long verses, long books, std::string& waiting) {
    const bool oneBook = s.scan.scopeLastBook.empty();
    const ScopeWord& scope = scopeWord(s.scan.scopeName);
    const std::size_t count = oneBook ? 1 : scope.lastBook - scope.firstBook + 1;
    const auto reached = [&](long kept, long done) { return kept >= verses && done >= books; };
    waiting.clear();
    if (reached(0, 0)) return;
    TextFiles files;
    std::string book, display, lowerText;
    long kept = 0, done = 0;
    for (std::size_t n = 0; n < count; ++n) {
        book = oneBook ? s.scan.scopeBook : lowerCase(BookCatalogue::kItems[scope.firstBook + n]);
        openBook(files, s.versionFolder, s.versionPrefix, book);
        BookLines lines(files, kBookChannel, s.scan.word1, s.wordMatch, s.scan.word2);
        for (;;) {
            std::string_view raw;
            if (!lines.next(raw)) continue;
            const std::string_view line = takeDisplayLine(display, book, raw);
            if (line == "eof") break;
            if (!findQuery(line, s.scan.word1, s.scan.word2, s.wordMatch, lowerText)) continue;
            if (addResult(waiting, display)) {
                results.flush(waiting);
                waiting.clear();
            }
            if (reached(++kept, done)) return;
        }
        results.appendBook(waiting, n + 1 == count);
        waiting.clear();
        files.close(kBookChannel);
        if (reached(kept, ++done)) return;
    }
}

// Where the scan's results go: resultBuffer, then bibtempo.txt through a
// ResultsWriter. While a save-all writes them into the notebook as the scan
// goes (SaveAllStream), each line goes to the stream alone, as the scan finds
// it, and the file is owed them: it needs them only when the stream's record
// is not kept, and is then written from the books again, up to where the scan
// stands (replayResults): when the stream stops (a failure of the notebook;
// the save is then made from the file at the end of the search, as without a
// stream), when it fails to keep its record at the end, and when the search
// stops before its end (a cancel, an error, a signal).
class ScanResults {
public:
    ScanResults(Program& program, SaveAllStream* stream)
        : program_(program), writer_(program.files), stream_(stream), owed_(stream != nullptr) {
        if (!stream_) return;
        // The results found before, not yet written, go to the stream first.
        std::string& buffer = program_.state.resultBuffer;
        stream_->take(buffer);
        waiting_ = buffer.size();
        buffer.clear();
        catchUpIfStopped();
    }

    // A found verse display line: added to resultBuffer, which is written
    // once it passes the limit.
    void keep(std::string_view line) {
        std::string& buffer = program_.state.resultBuffer;
        if (!owed_) {
            if (addResult(buffer, line)) {
                writer_.flush(buffer);
                buffer.clear();
            }
            return;
        }
        // The stream takes the lines the file would be given, and where the
        // file would be written the empty line of a flush: of the results in
        // memory, only their size is kept.
        resultLine_.assign(1, ' ').append(line);
        stream_->takeLine(resultLine_);
        waiting_ += resultLine_.size() + 2;
        if (waiting_ > kResultLimit) {
            waiting_ = 0;
            stream_->takeLine("");
        }
        catchUpIfStopped();
    }

    // At the end line of a book: its results not yet written, and after the
    // scope's last book the end line.
    void endBook(bool lastBook) {
        std::string& buffer = program_.state.resultBuffer;
        if (!owed_) {
            writer_.appendBook(buffer, lastBook);
            buffer.clear();
            return;
        }
        waiting_ = 0;
        if (lastBook) stream_->takeLine("eof");
        catchUpIfStopped();
    }

    void close() { writer_.close(); }
    // A search that found nothing leaves bibtempo.txt empty: the end line
    // waiting is not written only to be cut away.
    void closeEmpty() { writer_.drop(); }

    // At the end of the search, every result given: the stream keeps its
    // record, or else bibtempo.txt is written whole, for the save to read it.
    void finishSave() {
        if (!owed_ || stream_->finish()) {
            owed_ = false;
            return;
        }
        catchUp(program_.state.resultBuffer);
        writer_.close();
    }

    // The search stopped before its end: bibtempo.txt is given what the scan
    // gave it, as far as it can be. Errors here are dropped: the one that
    // stopped the search, if any, is what the user is shown.
    void settle() noexcept {
        if (!owed_) return;
        try {
            std::string dropped;  // a stopped search keeps no results in memory
            catchUp(dropped);
            writer_.close();
        } catch (...) {
        }
    }

private:
    void catchUpIfStopped() {
        if (!stream_->running()) catchUp(program_.state.resultBuffer);
    }
    // bibtempo.txt written as the scan would have written it, and waiting
    // the results it would hold in memory; from then on the scan writes them.
    void catchUp(std::string& waiting) {
        owed_ = false;
        const AppState& s = program_.state;
        clearResults(program_.files);
        replayResults(s, writer_, s.scan.foundCount, s.scan.booksDone, waiting);
    }

    Program& program_;
    ResultsWriter writer_;
    SaveAllStream* stream_;
    bool owed_;
    std::string resultLine_;  // " " and the line, as the file would hold it
    std::size_t waiting_ = 0;  // the size of the results resultBuffer would hold
};

// Adds the found verse to the results.
void keepMatch(Program& program, ScanResults& results) {
    AppState& s = program.state;
    s.scan.foundAny = true;
    ++s.scan.foundCount;
    results.keep(s.currentLine);
}

// Shows a found verse display line, its searched words in capitals: its verse
// text begins at textStart, found holds the places of the words in it, and
// lowerText is, accent-blind, that text folded (by the default rule the words
// are found in the line itself).
void showVerse(Program& program, std::string& line, std::size_t textStart, const WordsFound& found,
               std::string_view lowerText) {
    const AppState& s = program.state;
    const std::span<char> text = std::span<char>(line).subspan(textStart);
    const bool two = !s.scan.word2.empty();
    if (s.wordMatch == WordMatch::Default) {
        if (two) highlightWord(text, s.scan.word2, found.word2Pos);
        highlightWord(text, s.scan.word1, found.word1Pos);
    } else {
        if (two) highlightWord(text, lowerText, s.scan.word2, found.word2Pos, s.wordMatch);
        highlightWord(text, lowerText, s.scan.word1, found.word1Pos, s.wordMatch);
    }
    // Kept between verses, so that showing one allocates nothing once warm.
    thread_local std::string shown;
    shown.assign(1, ' ');
    shown += line;
    program.console.printLine(shown);
}

// Where the verse text of currentLine begins, the search having found its
// words at found in the line behind the tag.
std::size_t textStartOf(const AppState& s, std::string_view searched, const WordsFound& found) {
    return s.currentLine.size() - searched.size() + found.textStart;
}

// Shows the found verse, its words in capitals from where they were found,
// and keeps it as it was for a save of the one verse.
void showMatch(Program& program, std::string_view searched, const WordsFound& found) {
    AppState& s = program.state;
    s.scan.matchedLine = s.currentLine;
    showVerse(program, s.currentLine, textStartOf(s, searched, found), found, s.scan.lowerLine);
}

// The verses a save-all shows, one after the other with nothing between them:
// drawn when anything else is to be shown or the scan stops, and then only the
// last kKept of them, the others being scrolled off the 24 rows that scroll
// by then, so that the screen ends as if each had been drawn. Between, the
// frames the terminal draws may miss some.
class PendingVerses {
public:
    explicit PendingVerses(Program& program) : program_(program) {}

    void add(std::string_view searched, const WordsFound& found) {
        const AppState& s = program_.state;
        Verse& verse = kept_[count_ % kKept];
        verse.line = s.currentLine;
        // By the default rule the highlight needs no folded copy.
        if (s.wordMatch != WordMatch::Default) verse.lowerText = s.scan.lowerLine;
        verse.textStart = textStartOf(s, searched, found);
        verse.found = found;
        ++count_;
    }

    void draw() {
        for (std::size_t i = count_ > kKept ? count_ - kKept : 0; i < count_; ++i) {
            Verse& verse = kept_[i % kKept];
            showVerse(program_, verse.line, verse.textStart, verse.found, verse.lowerText);
        }
        count_ = 0;
    }

private:
    // Every line takes a row at least, and a row of the scrolling ones is
    // left for the cursor.
    static constexpr std::size_t kKept = kScrollRows;
    struct Verse {
        std::string line, lowerText;
        std::size_t textStart = 0;
        WordsFound found;
    };
    Program& program_;
    std::array<Verse, kKept> kept_;
    std::size_t count_ = 0;
};

Entry cancelSearch(Program& program) {
    AppState& s = program.state;
    program.files.close(kBookChannel);
    s.resultBuffer.clear();
    s.notebook.saveAllFlag = false;
    if (!s.scan.scopeLastBook.empty()) s.scan.scopeBook = scopeWord(s.scan.scopeName).word;
    program.colour(14);
    program.console.printLine("...recherche annulée par l'utilisateur."_cp437);
    program.console.dropWaitingKeys();
    return Entry::WordPrompt;
}

Entry finishSearch(Program& program, ScanResults& results, SaveAllStream* stream) {
    AppState& s = program.state;
    if (!s.scan.foundAny) {
        program.colour(6);
        program.console.printLine(notFoundLine(s.scan.queryLabel, s.scan.scopeBook));
        program.console.dropWaitingKeys();
        clearResults(program.files);
        return Entry::WordPrompt;
    }
    if (s.notebook.saveAllFlag) results.finishSave();
    return endWordSearch(program, stream);
}

// At the end line of a book: writes the book's results, closes it and opens
// the next book of the scope (nothing returned), or ends the search, with
// every result written.
std::optional<Entry> finishBook(Program& program, ScanResults& results, SaveAllStream* stream) {
    AppState& s = program.state;
    if (s.notebook.saveAllFlag) {
        program.colour(4);
        std::string notice(" Veillez patientez pendant le traitement du résultat obtenu dans ("_cp437);
        notice += upperCase(s.scan.scopeBook);
        notice += ")...";
        program.console.printLine(notice);
        program.colour(8);
    }
    const bool lastBook = s.scan.scopeLastBook.empty() || s.scan.catalogueItem == s.scan.scopeLastBook;
    ++s.scan.booksDone;
    results.endBook(lastBook);
    program.files.close(kBookChannel);
    if (!lastBook) {
        nextScopeBook(program);
        return std::nullopt;
    }
    if (s.scan.foundAny) {
        results.close();
    } else {
        results.closeEmpty();
    }
    if (!s.scan.scopeLastBook.empty()) s.scan.scopeBook = scopeWord(s.scan.scopeName).word;
    return finishSearch(program, results, stream);
}

bool isCancelKey(const std::string& key) { return key == kEsc || key == "q" || key == "Q"; }

// Every key typed before a found verse is shown is the scan's, whatever the
// terminal's throttle: the browse that follows must not take one of them.
// Esc or q among them cancels.
bool cancelTypedAhead(Console& console) {
    for (std::string key = console.pollKeyNow(); !key.empty(); key = console.pollKeyNow()) {
        if (isCancelKey(key)) return true;
    }
    return false;
}

}  // namespace

std::string foundCountLine(long count, bool saved) {
    std::string line = std::to_string(count);
    line += count == 1 ? " verset trouvé"_cp437 : " versets trouvés"_cp437;
    if (saved) {
        line += count == 1 ? ", enregistré dans "_cp437 : ", enregistrés dans "_cp437;
        line += kNotebookFile;
    }
    line += '.';
    return line;
}

void beginScan(Program& program) {
    clearResults(program.files);
    program.state.scan.booksDone = 0;
    if (isScopeWord(program.state.scan.scopeBook)) {
        program.catalogue.restart();
        nextScopeBook(program);
    } else {
        openScopeBook(program);
    }
}

Entry endWordSearch(Program& program, SaveAllStream* stream) {
    AppState& s = program.state;
    const bool saved = s.notebook.saveAllFlag;
    if (saved) {
        s.notebook.saveAllFlag = false;
        if (!stream || !stream->finish()) saveAllResults(program);
    }
    program.colour(14);
    program.console.printLine(kClosingMessage);
    if (s.scan.foundCount > 0) program.console.printLine(foundCountLine(s.scan.foundCount, saved));
    program.console.dropWaitingKeys();
    // A save-all has emptied it already.
    if (!saved) clearResults(program.files);
    program.colour(8);
    return Entry::WordPrompt;
}

namespace {

// Reads the open book file block by block; within a block only the lines the
// LineFinder points at are looked at. The keyboard is polled with every block
// read and at the end line (Esc and q cancel, any other key is dropped), and
// once more, for every key typed so far, before a found verse is shown. A found
// verse is shown and, unless every verse is being saved, the search waits at
// WordBrowse, which comes back here to go on from the next line. Reaching
// another book is a turn of this loop, never a call, so a search of any length
// runs in constant stack.
Entry scanBooks(Program& program, ScanResults& results, SaveAllStream* stream, PendingVerses& pending) {
    AppState& s = program.state;
    BookLines lines(program.files, kBookChannel, s.scan.word1, s.wordMatch, s.scan.word2);
    for (;;) {
        std::string_view raw;
        if (!lines.next(raw)) {
            if (isCancelKey(program.console.pollKey())) {
                pending.draw();
                return cancelSearch(program);
            }
            continue;
        }
        const std::string_view line = takeScannedLine(s, raw);
        if (line == "eof") {
            pending.draw();
            if (isCancelKey(program.console.pollKey())) return cancelSearch(program);
            if (const std::optional<Entry> end = finishBook(program, results, stream)) return *end;
            continue;
        }
        const std::optional<WordsFound> found = findQuery(line, s.scan.word1, s.scan.word2, s.wordMatch, s.scan.lowerLine);
        if (!found) continue;
        const bool saveAll = s.notebook.saveAllFlag;
        if (saveAll ? isCancelKey(program.console.pollKey()) : cancelTypedAhead(program.console)) {
            pending.draw();
            return cancelSearch(program);
        }
        keepMatch(program, results);
        if (!saveAll) {
            showMatch(program, line, *found);
            return Entry::WordBrowse;
        }
        pending.add(line, *found);
    }
}

}  // namespace

Entry runWordScan(Program& program) {
    // bibtempo.txt stays open while the scan runs on, and holds every result
    // given it whenever the scan stops: at a found verse, a cancel, an error,
    // the end.
    //
    // A scan that saves every verse writes them into the notebook as it goes
    // (SaveAllStream), from what bibtempo.txt holds when it starts and what
    // the scan gives it, which reaches bibtempo.txt only when the record is
    // not kept (ScanResults). Declared before the results, it outlives them.
    std::optional<SaveAllStream> stream;
    if (program.state.notebook.saveAllFlag) {
        stream.emplace(program);
        if (!stream->start()) stream.reset();
    }
    ScanResults results(program, stream ? &*stream : nullptr);
    PendingVerses pending(program);
    Entry next;
    try {
        next = scanBooks(program, results, stream ? &*stream : nullptr, pending);
    } catch (...) {
        // What follows (the error screen, the way out) comes under the verses.
        try {
            pending.draw();
        } catch (...) {
        }
        results.settle();
        throw;
    }
    results.settle();
    results.close();
    return next;
}

}  // namespace lumavers
