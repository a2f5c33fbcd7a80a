#include <string>

#include "notebook/NotebookWriter.h"
#include "reading/FoundList.h"
#include "reading/ReadingView.h"
#include "screens/CommonCommands.h"
#include "text/Cp437.h"
#include "wordsearch/WordSearch.h"

namespace lumavers {

namespace {

// Key e: saves the shown verse as it was found. The writer builds its text in
// resultBuffer, so the results of the search not yet written wait aside.
void saveShownVerse(Program& program) {
    AppState& s = program.state;
    std::string savedResults;
    savedResults.swap(s.resultBuffer);
    s.notebook.saving = Saving::FoundVerse;
    saveOneVerse(program, s.scan.matchedLine);
    s.notebook.saving = Saving::None;
    s.resultBuffer.swap(savedResults);
}

}  // namespace

// Waits under the verse just shown, with the book file open at the next line.
// Every key that leaves the search closes the book file, except the help,
// which comes back here.
Entry runWordBrowse(Program& program) {
    AppState& s = program.state;
    Console& console = program.console;
    program.colour(14);
    console.printLine(" ****** Pressez la barre d'espacement pour afficher le verset suivant. ******");
    console.printLine("  *** Pressez la touche (a) pour afficher les commandes d'enregistrement.***");
    program.colour(8);
    static const CommandRow kRow{
        .helpContext = HelpContext::NextFoundVerse,
        .i = Jump{.to = Entry::Welcome, .closeBook = true},
        .v = Jump{.to = Entry::Version, .closeBook = true},
        .m = Jump{.to = Entry::Mode, .closeBook = true},
        .question = Jump{.to = Entry::ScopeFull, .closeBook = true},
        .esc = Jump{.to = Entry::Quit, .closeBook = true},
        .editorKeyAlone = true,
    };
    return waitOnScreen(program, kRow, [&](const std::string& key) {
        if (key == " ") return goTo(Entry::WordScan);
        if (key == "t") {
            s.notebook.saving = Saving::WholeSearch;
            return goTo(Entry::WordScan);
        }
        if (key == "e") {
            saveShownVerse(program);
            // Said, then the waiting lines again: each e saves and says so.
            program.colour(10);
            console.printLine(verseSavedLine());
            return goTo(Entry::WordBrowse);
        }
        if (key == "l" || key == "r") {
            // The chapter of the verse shown, or the list of every verse the
            // search finds, over the whole window; back here as the screen
            // stood, the search where it was.
            if (!console.keyCameAlone()) return waitAgain();
            const auto at = placeOfDisplayLine(s.scan.matchedLine);
            if (!at) return waitAgain();
            const bool shown = key == "l" ? runReadingView(program, *at, &s.scan.query) : runFoundList(program, *at);
            if (shown) console.leavePage();
            return waitAgain();
        }
        if (key == "q") {
            // The next query covers the whole scope again.
            program.files.close(kBookChannel);
            s.scan.place.open = false;
            return goTo(Entry::WordPrompt);
        }
        return notOwnKey();
    });
}

}  // namespace lumavers
