/*
 * Lets the user walk on from a verse just shown: Space prints the next line, l opens its chapter,
 * e saves it. It relies on what the lookup left behind: the book open on kBookChannel, standing
 * just after the shown line, and that line in s.currentLine. An empty s.reference.passages means a
 * walk to the end of the book; a filled one means a walk bounded by each passage's rule. Returning
 * goTo(Entry::ReferenceBrowse) prints the waiting line again under the new verse, while waitAgain
 * prints nothing.
 */
#include <string>

#include "notebook/NotebookWriter.h"
#include "reading/ReadingView.h"
#include "reference/ReferenceSearch.h"
#include "screens/CommonCommands.h"
#include "text/CaseRules.h"
#include "text/Cp437.h"
#include "textstore/BookFiles.h"
#include "textstore/VerseLine.h"
#include "search/VerseLookup.h"

namespace lumavers {

Entry runReferenceBrowse(Program& program) {
    AppState& s = program.state;
    Console& console = program.console;
    program.colour(14);
    console.printLine(" ********Pressez la barre d'espacement pour afficher le verset suivant.********");
    program.colour(8);
    // Each jump closes the book; help does not, so the walk can go on after it.
    static const CommandRow kRow{
        .helpContext = HelpContext::NextReferenceVerse,
        .i = Jump{.to = Entry::Welcome, .closeBook = true},
        .v = Jump{.to = Entry::Version, .closeBook = true},
        .m = Jump{.to = Entry::Mode, .closeBook = true},
        .q = Jump{.to = Entry::ReferenceRetry, .closeBook = true},
        .esc = Jump{.to = Entry::Quit, .closeBook = true},
        .editorKeyAlone = true,
    };
    return waitOnScreen(program, kRow, [&](const std::string& key) {
        if (key == " " && !s.reference.passages.empty()) {
            // A range or several references: the passage's lines, then the
            // next passage's, and a line at the end of the last.
            readBookLine(program.files, s.currentLine);
            const Passage& passage = s.reference.passages[s.reference.passage];
            // "eof" is tested first because goesOn accepts a line without numbers, which "eof" is.
            // A single-verse rule never goes on, so the line read here is dropped and the next
            // passage is opened.
            if (s.currentLine != "eof" && passage.rule.goesOn(s.currentLine)) {
                toDisplayLine(s.currentLine, passage.book);
                console.printLine(s.currentLine);
                return goTo(Entry::ReferenceBrowse);
            }
            program.files.close(kBookChannel);
            if (showPassage(program, s.reference.passage + 1)) return goTo(Entry::ReferenceBrowse);
            program.colour(14);
            console.printLine("  -LE DERNIER VERSET DU PASSAGE EST ATTEINT.");
            console.dropWaitingKeys();
            s.reference.passages.clear();
            return goTo(Entry::ReferenceRetry);
        }
        if (key == " ") {
            readBookLine(program.files, s.currentLine);
            if (s.currentLine == "eof") {
                program.colour(14);
                console.printText("  -LE DERNIER VERSET DE ");
                // Cuts the four characters of ".txt": "jn.txt" is shown as JN.
                console.printText(upperCase(s.reference.bookFileName.substr(0, s.reference.bookFileName.size() - 4)));
                console.printLine(" EST ATTEINT.");
                console.dropWaitingKeys();
                program.files.close(kBookChannel);
                return goTo(Entry::ReferenceRetry);
            }
            toDisplayLine(s.currentLine, s.reference.bookAbbrev);
            console.printLine(s.currentLine);
            return goTo(Entry::ReferenceBrowse);
        }
        if (key == "l") {
            // The chapter of the verse shown, over the whole window; back
            // here as the screen stood, the book open where it was.
            if (!console.keyCameAlone()) return waitAgain();
            const auto at = placeOfDisplayLine(s.currentLine);
            // A line that gives no place just waits again; leavePage is due only when a page was
            // really shown.
            if (at && runReadingView(program, *at)) console.leavePage();
            return waitAgain();
        }
        if (key == "e") {
            s.notebook.saving = Saving::ReferenceVerse;
            saveOneVerse(program, s.currentLine);
            // Said, then the waiting line again: each e saves and says so.
            program.colour(10);
            console.printLine(verseSavedLine());
            return goTo(Entry::ReferenceBrowse);
        }
        return notOwnKey();
    });
}

}  // namespace lumavers
