#include "wordsearch/WordScan.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "notebook/NotebookWriter.h"
#include "notebook/ScratchFiles.h"
#include "text/CaseRules.h"
#include "text/Cp437.h"
#include "search/Query.h"
#include "search/ScopeScan.h"
#include "search/VerseMatch.h"
#include "textstore/BookCatalogue.h"
#include "wordsearch/SearchHint.h"
#include "wordsearch/WordSearch.h"

namespace lumavers {

namespace {

// Found verses wait in memory until they pass this many characters.
constexpr std::size_t kResultLimit = 8000;

constexpr std::string_view kClosingMessage = "                    <<<<<<<< Fin de la recherche. >>>>>>>>";

// Adds a found verse display line to the results waiting in memory; true
// when they then pass the limit, and are to be written out.
bool addResult(std::string& results, std::string_view line) {
    results += ' ';
    results += line;
    results += "\r\n";
    return results.size() > kResultLimit;
}

// The sink of a scan that writes to `results` what the scan of a search gave
// bibtempo.txt until it had kept `verses` verses and finished `books` books:
// the same flushes, and waiting the results the scan then held in memory,
// not yet written.
class ReplaySink : public ScanSink {
public:
    ReplaySink(ResultsWriter& results, std::string& waiting, long verses, long books)
        : results_(results), waiting_(waiting), verses_(verses), books_(books) {}

    Next verse(const ScannedVerse& verse) override {
        if (addResult(waiting_, verse.line)) {
            results_.flush(waiting_);
            waiting_.clear();
        }
        return reached(++kept_, done_) ? Next::Stop : Next::Go;
    }
    Next bookEnd(std::size_t, bool lastBook) override {
        results_.appendBook(waiting_, lastBook);
        waiting_.clear();
        return reached(kept_, ++done_) ? Next::Stop : Next::Go;
    }
    bool reached(long kept, long done) const { return kept >= verses_ && done >= books_; }

private:
    ResultsWriter& results_;
    std::string& waiting_;
    const long verses_, books_;
    long kept_ = 0, done_ = 0;
};

// Writes to `results` what the scan of the search in s gave bibtempo.txt from
// its first book until it had kept `verses` verses and finished `books`
// books: the same scan again, with another sink. waiting becomes the results
// the scan then held in memory. Reads the books with files of its own, so the
// book the scan may hold open is left alone.
void replayResults(const AppState& s, ResultsWriter& results, long verses, long books, std::string& waiting) {
    waiting.clear();
    ReplaySink sink(results, waiting, verses, books);
    if (sink.reached(0, 0)) return;
    TextFiles files;
    ScopeScan scan(files, s.version, s.scan.query);
    ScanPlace place = ScanPlace::startOf(s.scan.scope);
    std::string display;
    scan.run(s.scan.scope, place, sink, &display);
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

// Shows a found verse display line, its searched words in capitals: its verse
// text begins at textStart, found holds the places of the terms in it, and
// lowerText is what the verse match left in its folded copy of that text.
void showVerse(Program& program, std::string& line, std::size_t textStart, const VerseFound& found,
               std::string_view lowerText) {
    highlightVerse(std::span<char>(line).subspan(textStart), program.state.scan.query, found, lowerText);
    // Kept between verses, so that showing one allocates nothing once warm.
    thread_local std::string shown;
    shown.assign(1, ' ');
    shown += line;
    program.console.printLine(shown);
}

// Where the verse text of a found verse's display line begins.
std::size_t textStartOf(const ScannedVerse& verse) {
    return verse.line.size() - verse.searched.size() + verse.found.textStart;
}

// Shows the found verse (currentLine), its words in capitals from where they
// were found, and keeps it as it was for a save of the one verse.
void showMatch(Program& program, const ScannedVerse& verse) {
    AppState& s = program.state;
    s.scan.matchedLine = s.currentLine;
    showVerse(program, s.currentLine, textStartOf(verse), verse.found, verse.lowerText);
}

// The verses a save-all shows, one after the other with nothing between them:
// drawn when anything else is to be shown or the scan stops, and then only the
// last kKept of them, the others being scrolled off the 24 rows that scroll
// by then, so that the screen ends as if each had been drawn. Between, the
// frames the terminal draws may miss some.
class PendingVerses {
public:
    explicit PendingVerses(Program& program) : program_(program) {}

    void add(const ScannedVerse& found) {
        Verse& verse = kept_[count_ % kKept];
        verse.line = found.line;
        // By the default rule the highlight needs no folded copy.
        if (program_.state.scan.query.match != WordMatch::Default) verse.lowerText = found.lowerText;
        verse.textStart = textStartOf(found);
        verse.found = found.found;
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
        VerseFound found;
    };
    Program& program_;
    std::array<Verse, kKept> kept_;
    std::size_t count_ = 0;
};

Entry cancelSearch(Program& program) {
    AppState& s = program.state;
    program.files.close(kBookChannel);
    s.scan.place.open = false;
    s.resultBuffer.clear();
    s.notebook.saving = Saving::None;
    program.colour(14);
    program.console.printLine("...recherche annulée par l'utilisateur."_cp437);
    program.console.dropWaitingKeys();
    return Entry::WordPrompt;
}

Entry finishSearch(Program& program, ScanResults& results, SaveAllStream* stream) {
    AppState& s = program.state;
    if (!s.scan.foundAny) {
        program.colour(6);
        program.console.printLine(notFoundLine(s.scan.query.label, s.scan.scope.title));
        for (const std::string& note : s.scan.notes) program.console.printLine(note);
        if (const std::optional<std::string> hint = searchHint(s)) program.console.printLine(*hint);
        program.console.dropWaitingKeys();
        clearResults(program.files);
        return Entry::WordPrompt;
    }
    if (s.notebook.savingAll()) results.finishSave();
    return endWordSearch(program, stream);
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

// The screens' sink of the scan. The keyboard is polled with every block read
// for nothing and at each end line (Esc and q cancel, any other key is
// dropped), and once more, for every key typed so far, before a found verse
// is shown. A found verse is kept and shown and, unless every verse is being
// saved, the search waits at WordBrowse, which comes back to the scan to go
// on from the next line. At the end line of a book its results are written
// (with the notice of a save-all first).
class ScreenSink : public ScanSink {
public:
    ScreenSink(Program& program, ScanResults& results, PendingVerses& pending)
        : program_(program), results_(results), pending_(pending) {}

    // The entry the scan stopped for.
    Entry next = Entry::WordPrompt;

    Next idle() override {
        if (!isCancelKey(program_.console.pollKey())) return Next::Go;
        pending_.draw();
        return stop(cancelSearch(program_));
    }

    Next bookEnd(std::size_t book, bool lastBook) override {
        pending_.draw();
        if (isCancelKey(program_.console.pollKey())) return stop(cancelSearch(program_));
        AppState& s = program_.state;
        if (s.notebook.savingAll()) {
            program_.colour(4);
            std::string notice(" Veillez patientez pendant le traitement du résultat obtenu dans ("_cp437);
            notice += upperCase(BookCatalogue::kItems[book]);
            notice += ")...";
            program_.console.printLine(notice);
            program_.colour(8);
        }
        ++s.scan.booksDone;
        results_.endBook(lastBook);
        return Next::Go;
    }

    Next verse(const ScannedVerse& verse) override {
        AppState& s = program_.state;
        const bool saveAll = s.notebook.savingAll();
        if (saveAll ? isCancelKey(program_.console.pollKey()) : cancelTypedAhead(program_.console)) {
            pending_.draw();
            return stop(cancelSearch(program_));
        }
        s.scan.foundAny = true;
        ++s.scan.foundCount;
        if (s.scan.wholeAmongFound && holdsWholeWords(verse)) ++s.scan.wholeFound;
        results_.keep(verse.line);
        if (saveAll) {
            pending_.add(verse);
            return Next::Go;
        }
        showMatch(program_, verse);
        return stop(Entry::WordBrowse);
    }

private:
    Next stop(Entry entry) {
        next = entry;
        return Next::Stop;
    }

    // Whether the found verse holds the words of the plain query whole: at
    // once when the first place of each word found is a whole word, else by
    // the query of the whole words.
    bool holdsWholeWords(const ScannedVerse& verse) {
        const Query& plain = program_.state.scan.query;
        const std::string_view text = verse.searched.substr(verse.found.textStart);
        bool whole = true;
        for (std::size_t n = 0; n < plain.terms.size() && whole; ++n) {
            const std::string_view word = plain.terms[n].typed;
            const std::size_t at = verse.found.positions[n] - 1;
            whole = std::all_of(word.begin(), word.end(), isWordByte) && (at == 0 || !isWordByte(text[at - 1])) &&
                    (at + word.size() == text.size() || !isWordByte(text[at + word.size()]));
        }
        return whole || matchVerse(verse.searched, *program_.state.scan.wholeAmongFound, wholeFound_, wholeText_);
    }

    Program& program_;
    ScanResults& results_;
    PendingVerses& pending_;
    VerseFound wholeFound_;  // the whole words' match, for the hint
    std::string wholeText_;
};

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
    AppState& s = program.state;
    clearResults(program.files);
    s.scan.booksDone = 0;
    s.scan.place = ScanPlace::startOf(s.scan.scope);
    openScanBook(program.files, s.version, s.scan.place);
}

Entry endWordSearch(Program& program, SaveAllStream* stream) {
    AppState& s = program.state;
    const bool saved = s.notebook.savingAll();
    if (saved) {
        s.notebook.saving = Saving::None;
        if (!stream || !stream->finish()) saveAllResults(program);
    }
    program.colour(14);
    program.console.printLine(kClosingMessage);
    if (s.scan.foundCount > 0) program.console.printLine(foundCountLine(s.scan.foundCount, saved));
    for (const std::string& note : s.scan.notes) program.console.printLine(note);
    if (const std::optional<std::string> hint = searchHint(s)) program.console.printLine(*hint);
    program.console.dropWaitingKeys();
    // A save-all has emptied it already.
    if (!saved) clearResults(program.files);
    program.colour(8);
    return Entry::WordPrompt;
}

namespace {

// The scan of the screens, from where it stands: a found verse shown, a
// cancel, or the end of the search, every result written. Reaching another
// book is a turn of the scan's loop, never a call, so a search of any length
// runs in constant stack.
Entry scanBooks(Program& program, ScanResults& results, SaveAllStream* stream, PendingVerses& pending) {
    AppState& s = program.state;
    ScreenSink sink(program, results, pending);
    ScopeScan scan(program.files, s.version, s.scan.query);
    if (scan.run(s.scan.scope, s.scan.place, sink, &s.currentLine) == ScopeScan::End::Stopped) return sink.next;
    if (s.scan.foundAny) {
        results.close();
    } else {
        results.closeEmpty();
    }
    return finishSearch(program, results, stream);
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
    if (program.state.notebook.savingAll()) {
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
