// Fixtures of the word search tests: a small library with a file for every
// book of a version, and a run of the word search's entries on the test's own
// thread.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/Cp437.h"
#include "console/TextFile.h"
#include "program/Program.h"
#include "screens/ShellScreens.h"
#include "support/ProgramRun.h"
#include "support/ScreenTexts.h"
#include "support/ScriptedTerminal.h"
#include "textstore/BookCatalogue.h"
#include "wordsearch/WordSearch.h"

namespace lumavers::test {

inline const std::string kScopePrompt = " Tapez ici votre titre; exemple (Jn) pour (Jean) -->";
inline const std::string kWordPrompt = " Tapez ici le(s) mot(s) à rechercher -->";
inline const std::string kBrowseLine1 = " ****** Pressez la barre d'espacement pour afficher le verset suivant. ******";
inline const std::string kBrowseLine2 = "  *** Pressez la touche (a) pour afficher les commandes d'enregistrement.***";
inline const std::string kCancelled = "...recherche annulée par l'utilisateur.";
inline const std::string kClosing = "                    <<<<<<<< Fin de la recherche. >>>>>>>>";
inline const std::string kTableTop = "╔══════════════════════════════════════════════════════════════════════════════╗";
inline const std::string kTableBottom = "╚══════════════════════╧═══════════════╧════════════════╧══════════════════════╝";

inline std::string saveNotice(const std::string& bookInCapitals) {
    return " Veillez patientez pendant le traitement du résultat obtenu dans (" + bookInCapitals + ")...";
}

// The verse of a fixture book as the scan shows it for the query "ouverture".
inline std::string shownOpening(std::string_view book) {
    return " -" + upperCase(book) + " 1.1    OUVERTURE du livre " + std::string(book) + ".";
}

// The header block of a save in the word mode with the first version, as the
// notebook holds it (UTF-8, CR LF).
inline std::string wordHeader(const std::string& label) {
    return std::string(78, '=') + "\r\n" + "          MODE DE RECHERCHE PAR MOT(S); VERSION (Quervalin Mirotte).\r\n" +
           std::string(10, ' ') + std::string(58, '-') + "\r\n" + "          Résultat de votre recherche contenant: " +
           label + "\r\n\r\n";
}

// The last n lines that show text, top to bottom.
inline std::vector<std::string> lastLines(const std::vector<std::string>& lines, std::size_t n) {
    return {lines.end() - static_cast<long>(std::min(n, lines.size())), lines.end()};
}

// The first verse of each fixture book: "ouverture" finds exactly one verse
// in every book.
inline std::string openingVerse(std::string_view book) { return "1.1    Ouverture du livre " + std::string(book) + "."; }

// Writes the 66 books of the version: each holds its opening verse and
// "1.2    Paix sur la terre.", unless `books` gives its lines; a book mapped to
// no lines at all is left out of the folder.
inline void writeLibrary(const std::map<std::string, std::vector<std::string>>& books = {},
                         const std::string& prefix = "s-") {
    for (std::size_t i = 0; i < BookCatalogue::kBooks; ++i) {
        const std::string book(BookCatalogue::kItems[i]);
        const auto given = books.find(book);
        if (given == books.end()) {
            ProgramRun::writeBook(prefix + book + ".txt", {openingVerse(book), "1.2    Paix sur la terre."});
        } else if (!given->second.empty()) {
            ProgramRun::writeBook(prefix + book + ".txt", given->second);
        }
    }
}

// The books of the catalogue from position first to last (counted from 1).
inline std::vector<std::string> catalogueBooks(std::size_t first, std::size_t last) {
    return {BookCatalogue::kItems.begin() + static_cast<long>(first - 1),
            BookCatalogue::kItems.begin() + static_cast<long>(last)};
}

// From the colour question to the first found verse of a search: colour
// o/n, the first version, the word mode, the title, the query.
inline void startSearch(ProgramRun& run, const std::string& title, const std::string& query, char colour = 'n') {
    run.toModeScreen(colour);
    run.press("m");
    run.typeLine(title);
    run.typeLine(query);
}

// Presses the space bar at every found verse until the search ends; returns
// the verses in the order shown.
inline std::vector<std::string> walkThroughSearch(ProgramRun& run) {
    std::vector<std::string> shown;
    for (int n = 0; n < 200; ++n) {
        const std::vector<std::string> lines = run.shownLines();
        if (lines.size() < 3 || lines.back() != kBrowseLine2) break;
        shown.push_back(lines[lines.size() - 3]);
        run.press(" ");
    }
    return shown;
}

// The word search's entries run on the test's thread with every key given
// beforehand, so that keys typed ahead reach the scan's poll exactly when
// told. Colours are off, the first version is chosen.
class EntryRun {
public:
    EntryRun() {
        terminal.endWhenEmpty();
        program.state.colourMode = "non";
        program.state.versionPrefix = "s-";
        program.state.versionName = "Quervalin Mirotte";
        program.state.saveAllFlag = "0";
    }

    void press(const std::string& key) { terminal.push(key); }
    void typeLine(std::string_view utf8Text) {
        for (char c : utf8ToCp437(utf8Text)) terminal.push(std::string(1, c));
        terminal.push("\r");
    }
    // A key the scan's poll takes after `pollsBefore` polls that find nothing.
    void typeAhead(const std::string& key, int pollsBefore) { terminal.pushTypeAhead(key, pollsBefore); }

    // Runs entries from `entry` on and returns the one that waits for a key
    // no longer given, or the first entry outside the word search.
    Entry runFrom(Entry entry) {
        Entry current = entry;
        try {
            for (;;) {
                current = entry;
                switch (entry) {
                case Entry::ScopeFull: entry = runScopeFull(program); break;
                case Entry::ScopePromptOnly: entry = runScopePromptOnly(program); break;
                case Entry::ScopeNotFound: entry = runScopeNotFound(program); break;
                case Entry::WordPrompt: entry = runWordPrompt(program); break;
                case Entry::WordScan: entry = runWordScan(program); break;
                case Entry::WordBrowse: entry = runWordBrowse(program); break;
                case Entry::Help: entry = runHelpScreen(program); break;
                default: return entry;
                }
            }
        } catch (const ScriptEnded&) {
            return current;
        }
    }

    std::vector<std::string> shownLines() const {
        std::vector<std::string> lines;
        for (int r = 1; r <= kRows; ++r) {
            std::string text = console.screen().rowText(r);
            text.erase(text.find_last_not_of(' ') + 1);
            if (!text.empty()) lines.push_back(cp437ToUtf8(text));
        }
        return lines;
    }

    ScriptedTerminal terminal;
    Console console{terminal};
    TextFiles files;
    Program program{console, files};
};

}  // namespace lumavers::test
