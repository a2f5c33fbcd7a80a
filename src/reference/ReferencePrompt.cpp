/*
 * Asks for a reference and finds its first verse. runReferenceFull draws the box,
 * runReferenceRetry numbers the search, runReferencePrompt reads the line, and each hands on by
 * the Entry it returns. lookUpReferences then fills s.reference: one plain verse goes through
 * lookUpVerse with passages left empty, a range or several references through showPassage. On
 * success the book stays open just after the shown line, ready for ReferenceBrowse; when the verse
 * is missing it is closed and the user is asked again.
 */
#include <array>
#include <string>

#include "search/ReferenceParse.h"
#include "reference/ReferenceSearch.h"
#include "search/VerseLookup.h"
#include "screens/CommonCommands.h"
#include "text/CaseRules.h"
#include "text/Cp437.h"
#include "textstore/BookFiles.h"
#include "textstore/Version.h"
#include "textstore/VerseLine.h"

namespace lumavers {

namespace {

const std::array<std::string_view, 5> kReferenceBox = {
    "                  ╔═══════════════════════════════════════════╗"_cp437,
    "                  ║ Entrez votre recherche. Exemple:  1Jn 5.4 ║"_cp437,
    "                  ╚══════════╦═════════════════════╦══════════╝"_cp437,
    "                             ║  Aide:  a + Retour  ║"_cp437,
    "                             ╚═════════════════════╝"_cp437,
};

// Declared early because the prompt functions call it; its body stands in the second unnamed
// namespace below, which is the same namespace.
Entry lookUpReferences(Program& program, bool blankMayBeLeftOut);

// Reads the book from its first line up to the first line that begins with
// verseRef (the screen's rule, VerseLookup.h), and shows it; or tells that no
// such line comes before "eof".
Entry lookUpVerse(Program& program) {
    AppState& s = program.state;
    openBook(program.files, s.version, s.reference.bookAbbrev);
    std::string& line = s.currentLine;
    if (!readToVerse(program.files, line, VerseRule::screen(s.reference.verseRef))) {
        program.colour(14);
        program.console.printLine(verseMissingMessage());
        // The retry does not close the book, so it is done here.
        program.files.close(kBookChannel);
        return Entry::ReferenceRetry;
    }
    toDisplayLine(line, s.reference.bookAbbrev);
    program.colour(8);
    program.console.printLine(line);
    return Entry::ReferenceBrowse;
}

}  // namespace

bool showPassage(Program& program, std::size_t n) {
    AppState& s = program.state;
    std::string& line = s.currentLine;
    for (; n < s.reference.passages.size(); ++n) {
        const Passage& passage = s.reference.passages[n];
        openBook(program.files, s.version, passage.book);
        // The order matters: beyondEnd needs a line with a number, which a true answer from
        // readToVerse ensures for a range. For a range 3.16 to 3.18 in a book that jumps from 3.15
        // to 3.20, the search stops at 3.20, beyondEnd is true and the passage counts as missing.
        if (readToVerse(program.files, line, passage.rule) && !passage.rule.beyondEnd(line)) {
            // Tells the browse whose rule bounds the lines that follow.
            s.reference.passage = n;
            s.reference.bookAbbrev = passage.book;
            s.reference.bookFileName = bookFileName("", passage.book);
            toDisplayLine(line, passage.book);
            program.colour(8);
            program.console.printLine(line);
            return true;
        }
        program.files.close(kBookChannel);
        program.colour(14);
        program.console.printLine(verseMissingMessage());
    }
    return false;
}

Entry runReferenceFull(Program& program) {
    program.console.clearScreen();
    program.colour(15);
    for (std::string_view line : kReferenceBox) program.console.printLine(line);
    return Entry::ReferenceRetry;
}

Entry runReferenceRetry(Program& program) {
    Console& console = program.console;
    // Counts the prompts announced, those after a failed search included; coming back from the
    // editor leads to ReferencePrompt and leaves the number alone.
    ++program.state.reference.queryNumber;
    program.colour(15);
    console.printText("          Version (");
    console.printText(program.state.version.name);
    console.printText("). Entrez votre recherche numero");
    console.printNumber(program.state.reference.queryNumber);
    console.printLine("");
    return Entry::ReferencePrompt;
}

Entry runReferencePrompt(Program& program) {
    AppState& s = program.state;
    program.colour(1);
    s.reference.refQuery = lowerCase(program.console.readLine(" -->", false, LineHistory::References));
    program.colour(15);
    static const CommandRow kRow{
        .helpContext = HelpContext::Reference,
        .i = Jump{.to = Entry::Welcome},
        .v = Jump{.to = Entry::Version},
        .m = Jump{.to = Entry::Mode},
        .q = Jump{.to = Entry::Quit},
        .afterEditor = Entry::ReferencePrompt,
    };
    // The whole line must equal a command: "1" opens a study file, while "1jn 5.4" goes on to the
    // lookup.
    const CommandOutcome outcome = runCommonCommand(program, s.reference.refQuery, kRow);
    if (outcome.kind == CommandOutcome::Go) return outcome.next;

    return lookUpReferences(program, false);
}

Entry runReferenceGiven(Program& program) {
    AppState& s = program.state;
    runReferenceFull(program);
    runReferenceRetry(program);
    s.reference.refQuery = std::move(program.start.reference);
    // A moved-from string has no certain value, so it is emptied outright.
    program.start.reference.clear();
    program.colour(1);
    program.console.printLine(" -->" + s.reference.refQuery);
    program.colour(15);
    // Read as the one-shot mode reads it: the blank after the book may be left out.
    return lookUpReferences(program, true);
}

namespace {

Entry lookUpReferences(Program& program, bool blankMayBeLeftOut) {
    AppState& s = program.state;
    ReferenceList list = parseReferences(s.reference.refQuery, program.catalogue, blankMayBeLeftOut);
    if (list.failure != ReferenceFailure::None) {
        program.colour(27);
        program.console.printLine(referenceFailureMessage(list.failure));
        return Entry::ReferenceRetry;
    }
    if (!list.single) {
        // A range or several references: walked to the end of the last.
        s.reference.passages = std::move(list.passages);
        return showPassage(program, 0) ? Entry::ReferenceBrowse : Entry::ReferenceRetry;
    }
    // Needed because leaving a walk with q keeps its passages, and the browse would go on with
    // them instead of this verse's book.
    s.reference.passages.clear();
    s.reference.bookAbbrev = std::move(list.first.bookAbbrev);
    s.reference.bookFileName = std::move(list.first.bookFileName);
    s.reference.verseRef = std::move(list.first.verseRef);
    return lookUpVerse(program);
}

}  // namespace

}  // namespace lumavers
