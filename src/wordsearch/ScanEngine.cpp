#include "wordsearch/ScanEngine.h"

#include <optional>
#include <string>

#include "console/Cp437.h"
#include "notebook/NotebookWriter.h"
#include "notebook/ScratchFiles.h"
#include "textstore/BookLine.h"
#include "textstore/VerseLine.h"
#include "wordsearch/Highlight.h"
#include "wordsearch/WordSearch.h"

namespace lumavers {

namespace {

// Found verses wait in memory until they pass this many characters.
constexpr std::size_t kResultLimit = 8000;

bool isScopeWord(const std::string& title) { return title == "bi" || title == "at" || title == "nt"; }

void openScopeBook(Program& program) {
    AppState& s = program.state;
    s.currentLine.clear();
    program.files.open(s.versionPrefix + s.scopeBook + ".txt", 1, FileMode::Read);
}

// The next book of a several-book scope, from where the catalogue's cursor
// stands.
void nextScopeBook(Program& program) {
    AppState& s = program.state;
    for (;;) {
        lowerInto(s.catalogueItem, program.catalogue.nextItem());
        if (s.ntScope != "1") break;
        if (s.catalogueItem == "mt") {
            s.ntScope = "0";
            break;
        }
    }
    s.scopeBook = s.catalogueItem;
    openScopeBook(program);
}

// Whether the display line of the line just read may hold word1. Most lines
// do not, and they are told apart on the line as read, without making their
// display line: word1 can only lie across the "-BOOK " in front when it holds
// a space or lies within "-book" itself.
bool mayMatch(const AppState& s) {
    const std::string_view word = s.word1;
    if (word.find(' ') != std::string_view::npos) return true;
    const std::string_view book = s.scopeBook;
    if (word.front() == '-' ? book.starts_with(word.substr(1)) : book.find(word) != std::string_view::npos) return true;
    return findWordIgnoringCapitals(s.currentLine, word, 1) != 0;
}

// Turns the line just read into its display line and tells whether it holds
// the query; the positions found are kept for the capitals.
bool lineMatches(AppState& s) {
    if (!mayMatch(s)) return false;
    toDisplayLine(s.currentLine, s.scopeBook);
    lowerInto(s.lowerLine, s.currentLine);
    s.word1Pos = findWord(s.lowerLine, s.word1, 1);
    if (s.word1Pos == 0) return false;
    if (!s.word2.empty()) {
        s.word2Pos = findWord(s.lowerLine, s.word2, 1);
        if (s.word2Pos == 0) return false;
    }
    return true;
}

// Adds the found verse to the results, written to bibtempo.txt once they pass
// the limit.
void keepMatch(Program& program) {
    AppState& s = program.state;
    s.matchedLine = s.currentLine;
    s.resultBuffer += ' ';
    s.resultBuffer += s.currentLine;
    s.resultBuffer += "\r\n";
    s.foundAny = "oui";
    if (s.resultBuffer.size() > kResultLimit) {
        flushResults(program.files, s.resultBuffer);
        s.resultBuffer.clear();
    }
}

void showMatch(Program& program) {
    AppState& s = program.state;
    if (!s.word2.empty()) highlightWord(s.currentLine, s.lowerLine, s.word2, s.word2Pos);
    highlightWord(s.currentLine, s.lowerLine, s.word1, s.word1Pos);
    std::string shown;
    shown.reserve(s.currentLine.size() + 1);
    shown += ' ';
    shown += s.currentLine;
    program.console.printLine(shown);
}

Entry cancelSearch(Program& program) {
    AppState& s = program.state;
    program.files.close(1);
    s.resultBuffer.clear();
    s.saveAllFlag = "0";
    if (!s.scopeLastBook.empty()) s.scopeBook = s.scopeName;
    program.colour(14);
    program.console.printLine("...recherche annulée par l'utilisateur."_cp437);
    program.console.dropWaitingKeys();
    return Entry::WordPrompt;
}

Entry finishSearch(Program& program) {
    AppState& s = program.state;
    if (s.foundAny == "non") {
        program.colour(6);
        std::string message("Recherche terminée. Votre recherche "_cp437);
        message += s.queryLabel;
        message += " ne se trouve pas dans (";
        message += upperCase(s.scopeBook);
        message += ").";
        program.console.printLine(message);
        program.console.dropWaitingKeys();
        clearResults(program.files);
        return Entry::WordPrompt;
    }
    return finishWordSearch(program);
}

// At the end line of a book: writes the book's results, closes it and opens
// the next book of the scope (nothing returned), or ends the search.
std::optional<Entry> finishBook(Program& program) {
    AppState& s = program.state;
    if (s.saveAllFlag == "1") {
        program.colour(4);
        std::string notice(" Veillez patientez pendant le traitement du résultat obtenu dans ("_cp437);
        notice += upperCase(s.scopeBook);
        notice += ")...";
        program.console.printLine(notice);
        program.colour(8);
    }
    const bool lastBook = s.scopeLastBook.empty() || s.catalogueItem == s.scopeLastBook;
    appendBookResults(program.files, s.resultBuffer, lastBook);
    s.resultBuffer.clear();
    program.files.close(1);
    if (!lastBook) {
        nextScopeBook(program);
        return std::nullopt;
    }
    if (!s.scopeLastBook.empty()) s.scopeBook = s.scopeName;
    return finishSearch(program);
}

bool isCancelKey(const std::string& key) { return key == kEsc || key == "q" || key == "Q"; }

}  // namespace

void beginScan(Program& program) {
    clearResults(program.files);
    if (isScopeWord(program.state.scopeBook)) {
        program.catalogue.restart();
        nextScopeBook(program);
    } else {
        openScopeBook(program);
    }
}

// One pass per line of the open book file. A found verse is shown and, unless
// every verse is being saved, the search waits at WordBrowse, which comes back
// here to go on from the next line. Reaching another book is a turn of this
// loop, never a call, so a search of any length runs in constant stack.
Entry runWordScan(Program& program) {
    AppState& s = program.state;
    for (;;) {
        program.files.readLine(1, s.currentLine);
        acceptUtf8BookLine(s.currentLine);
        // Keys typed while the scan runs are taken here: Esc and q cancel, any
        // other is dropped.
        if (isCancelKey(program.console.pollKey())) return cancelSearch(program);
        if (s.currentLine == "eof") {
            if (const std::optional<Entry> end = finishBook(program)) return *end;
            continue;
        }
        if (!lineMatches(s)) continue;
        keepMatch(program);
        showMatch(program);
        if (s.saveAllFlag != "1") return Entry::WordBrowse;
    }
}

}  // namespace lumavers
