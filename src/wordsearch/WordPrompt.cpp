#include <optional>
#include <string>

#include "screens/CommonCommands.h"
#include "text/CaseRules.h"
#include "text/Cp437.h"
#include "textstore/BookCatalogue.h"
#include "search/FormTable.h"
#include "search/Query.h"
#include "wordsearch/SearchHint.h"
#include "wordsearch/WordScan.h"
#include "wordsearch/WordSearch.h"

namespace lumavers {

// Each showing prompts under whatever the screen holds. A blank line, and a
// plain query with nothing before its first comma (an empty word would be
// found at every place of every line), only prompt again; a signed query
// with a term that has no letter or digit says so, then prompts again. The
// line "s" switches the accent rule.
Entry runWordPrompt(Program& program) {
    AppState& s = program.state;
    program.colour(1);
    s.scan.foundAny = false;
    s.scan.foundCount = 0;
    s.resultBuffer.clear();
    std::string typed = program.console.readLine(" Tapez ici le(s) mot(s) à rechercher -->"_cp437, false, LineHistory::Words);
    program.colour(8);
    if (typed.find_first_not_of(' ') == std::string::npos) return Entry::WordPrompt;
    typed = lowerCase(typed);

    static const CommandRow kRow{
        .helpContext = HelpContext::WordPrompt,
        .i = Jump{.to = Entry::Welcome},
        .v = Jump{.to = Entry::Version},
        .m = Jump{.to = Entry::Mode},
        .question = Jump{.to = Entry::ScopeFull},
        .q = Jump{.to = Entry::ScopeFull},
        .afterEditor = Entry::WordPrompt,
    };
    if (const CommandOutcome outcome = runCommonCommand(program, typed, kRow); outcome.kind == CommandOutcome::Go) {
        return outcome.next;
    }

    if (typed == "s") {
        // The accent rule, for the searches that follow.
        const bool blind = s.wordMatch != WordMatch::AccentBlind;
        s.wordMatch = blind ? WordMatch::AccentBlind : WordMatch::Default;
        // And for the runs after, as far as it can be kept.
        if (program.settings) program.settings->setAccentBlind(blind);
        program.colour(9);
        program.console.printLine(blind ? "Recherche sans tenir compte des accents."
                                        : "Recherche en tenant compte des accents."_cp437);
        program.colour(8);
        return Entry::WordPrompt;
    }

    ParsedQuery parsed = parseQuery(typed, s.wordMatch == WordMatch::AccentBlind);
    if (!parsed.query) {
        if (!parsed.refusal.empty()) {
            program.colour(14);
            program.console.printLine(parsed.refusal);
            program.colour(8);
        }
        return Entry::WordPrompt;
    }
    s.scan.query = std::move(*parsed.query);

    program.colour(9);
    std::string announcement = "Veillez patienter pendant la recherche de ";
    announcement += s.scan.query.label;
    announcement += "...";
    program.console.printLine(announcement);
    program.colour(8);
    FormsFilled forms = fillForms(s.scan.query, s.version);
    if (!forms.refusal.empty()) {
        program.colour(14);
        program.console.printLine(forms.refusal);
        program.colour(8);
        return Entry::WordPrompt;
    }
    s.scan.notes = std::move(forms.notes);
    s.scan.wholeAmongFound = wholeWordsAmongFound(s.scan.query);
    s.scan.wholeFound = 0;
    beginScan(program);
    return Entry::WordScan;
}

}  // namespace lumavers
