#include <optional>
#include <string>

#include "screens/CommonCommands.h"
#include "text/CaseRules.h"
#include "text/Cp437.h"
#include "textstore/BookCatalogue.h"
#include "search/Query.h"
#include "wordsearch/WordScan.h"
#include "wordsearch/WordSearch.h"

namespace lumavers {

// Each showing prompts under whatever the screen holds. A blank line, and a
// query with nothing before its first comma (an empty word would be found at
// every place of every line), only prompt again.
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

    std::optional<Query> query = parseQuery(typed, s.wordMatch);
    if (!query) return Entry::WordPrompt;
    s.scan.query = std::move(*query);

    program.colour(9);
    std::string announcement = "Veillez patienter pendant la recherche de ";
    announcement += s.scan.query.label;
    announcement += "...";
    program.console.printLine(announcement);
    program.colour(8);
    beginScan(program);
    return Entry::WordScan;
}

}  // namespace lumavers
