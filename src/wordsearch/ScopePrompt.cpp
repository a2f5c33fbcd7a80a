/*
 * Asks which book or group of books a word search covers. One step draws the table of titles and
 * hands over to the prompt, which sends a known title on to the word prompt and an unknown one to
 * a message screen that leads back to the table. The steps never call one another: each returns
 * the entry to run next. What they pass on is the scope kept in the program's state.
 */
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "screens/CommonCommands.h"
#include "text/CaseRules.h"
#include "text/Cp437.h"
#include "textstore/BookCatalogue.h"
#include "wordsearch/WordSearch.h"

namespace lumavers {

namespace {

// Display text only: findScope decides which titles are accepted, so an edit here changes no
// search. Rows are 80 characters wide, with columns of 22, 15, 16 and 22 between the borders; "1ch
// =1 Chronique" fills its 16 exactly.
const std::array<std::string_view, 23> kScopeTable = {
    "╔══════════════════════════════════════════════════════════════════════════════╗"_cp437,
    "║-Tapez l'abréviation du titre où effectuer la recherche. Exemple: jn pour Jean║"_cp437,
    "║-Pour annuler cette opération pressez la touche q. -(?) affiche cette fenêtre.║"_cp437,
    "╠══════════════════════╤═══════════════╤════════════════╤══════════════════════╣"_cp437,
    "║ bi =Bible au complet │1ti =1 Timothée│ de =Deutéronome│ es =Ésaïe            ║"_cp437,
    "║ at =Ancien testament │2ti =2 Timothée│jos =Josué      │ je =Jérémie          ║"_cp437,
    "║ nt =Nouveau testament│tit =Tite      │ jg =Juges      │ la =Lamentations...  ║"_cp437,
    "║     -----------------│phm =Philémon  │ ru =Ruth       │ ez =Ézéchiel         ║"_cp437,
    "║ mt =Matthieu         │ he =Hébreux   │ 1s =1 Samuel   │ da =Daniel           ║"_cp437,
    "║ mc =Marc             │ ja =Jacques   │ 2s =2 Samuel   │ os =Osée             ║"_cp437,
    "║ lu =Luc              │1pi =1 Pierre  │ 1r =1 Rois     │joe =Joël             ║"_cp437,
    "║ jn =Jean             │2pi =2 Pierre  │ 2r =2 Rois     │ am =Amos             ║"_cp437,
    "║ ac =Actes des Apôtres│1jn =1 Jean    │1ch =1 Chronique│ ab =Abdias           ║"_cp437,
    "║ ro =Romains          │2jn =2 Jean    │2ch =2 Chronique│jon =Jonas            ║"_cp437,
    "║1co =Corinthiens      │3jn =3 Jean    │esd =Esdras     │ mi =Michée           ║"_cp437,
    "║2co =2 Corinthiens    │jud =Jude      │ ne =Néhémie    │ na =Nahum            ║"_cp437,
    "║ ga =Galates          │ ap =Apocalypse│est =Esther     │ ha =Habacuc          ║"_cp437,
    "║ ep =Éphésiens        │     ----------│job =Job        │ so =Sophonie         ║"_cp437,
    "║ ph =Philippiens      │ ge =Genèse    │ ps =Psaumes    │ ag =Aggée            ║"_cp437,
    "║col =Colossiens       │ ex =Exode     │ pr =Proverbes  │ za =Zacharie         ║"_cp437,
    "║1th =1 Thessaloniciens│ le =Lévitique │ ec =Ecclésiaste│mal =Malachie         ║"_cp437,
    "║2th =2 Thessaloniciens│ no =Nombres   │ ca =Cantique...│                      ║"_cp437,
    "╚══════════════════════╧═══════════════╧════════════════╧══════════════════════╝"_cp437,
};

}  // namespace

Entry runScopeFull(Program& program) {
    program.console.clearScreen();
    program.colour(15);
    for (std::string_view line : kScopeTable) program.console.printLine(line);
    return Entry::ScopePromptOnly;
}

Entry runScopePromptOnly(Program& program) {
    AppState& s = program.state;
    program.colour(5);
    // Reset before the line is read, so it holds whichever way the prompt is left.
    s.notebook.saving = Saving::None;
    // Lower case makes "Jn", as the prompt spells it, the "jn" of the table, for the commands and
    // the title lookup alike.
    const std::string title = lowerCase(
        program.console.readLine(" Tapez ici votre titre; exemple (Jn) pour (Jean) -->", false, LineHistory::Titles));
    program.colour(8);

    static const CommandRow kRow{
        .helpContext = HelpContext::ScopePrompt,
        .i = Jump{.to = Entry::Welcome},
        .v = Jump{.to = Entry::Version},
        .m = Jump{.to = Entry::Mode},
        .question = Jump{.to = Entry::ScopeFull},
        .q = Jump{.to = Entry::Mode, .clear = true, .emptyLines = 2},
        .afterEditor = Entry::ScopeFull,
    };
    // Commands are tried first, so a text one of them claims never reaches findScope; any outcome
    // but Go falls through and is read as a title.
    if (const CommandOutcome outcome = runCommonCommand(program, title, kRow); outcome.kind == CommandOutcome::Go) {
        return outcome.next;
    }
    // Enter alone draws the table again instead of reporting an unknown title.
    if (title.empty()) return Entry::ScopeFull;
    const std::optional<BookRange> scope = findScope(title);
    if (!scope) return Entry::ScopeNotFound;
    // Stored only once the title is known; a mistyped one leaves the earlier scope as it was.
    s.scan.scope = *scope;
    return Entry::WordPrompt;
}

Entry runScopeNotFound(Program& program) {
    Console& console = program.console;
    console.clearScreen();
    // Six empty lines put the start of the message on the seventh.
    for (int n = 0; n < 6; ++n) console.printLine("");
    console.printLine(scopeNotFoundMessage());
    console.printLine("                    Appuyez sur une touche pour continuer.");
    static const CommandRow kRow{
        .helpContext = HelpContext::ScopeNotFound,
        .i = Jump{.to = Entry::Welcome},
        .v = Jump{.to = Entry::Version},
        .m = Jump{.to = Entry::Mode},
        .question = Jump{.to = Entry::ScopeFull},
        .q = Jump{.to = Entry::ReferenceRetry, .clear = true, .emptyLines = 2},
        .esc = Jump{.to = Entry::ReferenceRetry},
    };
    // Any key without a meaning of its own goes back to the table.
    return waitOnScreen(program, kRow, noOwnKeys, [](const std::string&) { return goTo(Entry::ScopeFull); });
}

}  // namespace lumavers
