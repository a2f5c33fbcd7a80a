#include "screens/CommonCommands.h"
#include "text/CaseRules.h"
#include "text/Cp437.h"
#include "textstore/BookCatalogue.h"
#include "wordsearch/WordQuery.h"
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
    s.scan.word1 = program.console.readLine(" Tapez ici le(s) mot(s) à rechercher -->"_cp437, false, LineHistory::Words);
    program.colour(8);
    if (s.scan.word1.find_first_not_of(' ') == std::string::npos) return Entry::WordPrompt;
    s.scan.word1 = lowerCase(s.scan.word1);

    static const CommandRow kRow{
        .helpContext = "MotTrouve",
        .i = Jump{.to = Entry::Welcome},
        .v = Jump{.to = Entry::Version},
        .m = Jump{.to = Entry::Mode},
        .question = Jump{.to = Entry::ScopeFull},
        .q = Jump{.to = Entry::ScopeFull},
        .afterEditor = Entry::WordPrompt,
    };
    if (const CommandOutcome outcome = runCommonCommand(program, s.scan.word1, kRow); outcome.kind == CommandOutcome::Go) {
        return outcome.next;
    }

    WordQuery query = splitQuery(s.scan.word1);
    if (query.word1.empty()) return Entry::WordPrompt;
    s.scan.word1 = folded(query.word1, s.wordMatch);
    s.scan.word2 = folded(query.word2, s.wordMatch);
    s.scan.queryLabel = std::move(query.label);

    program.colour(9);
    std::string announcement = "Veillez patienter pendant la recherche de ";
    announcement += s.scan.queryLabel;
    announcement += "...";
    program.console.printLine(announcement);
    program.colour(8);
    if (const ScopeWord* scope = findScopeWord(s.scan.scopeBook)) s.scan.ntScope = scope->firstBook > 0;
    beginScan(program);
    return Entry::WordScan;
}

}  // namespace lumavers
