/*
 * Draws the question whether to search by word or by reference, then hands the wait for a key to
 * waitOnScreen. A fixed table gives the jumps for the shared keys, a small handler adds the
 * screen's own key, and the Entry returned names the screen to run next.
 */
#include "screens/CommonCommands.h"
#include "screens/ShellScreens.h"
#include "text/Cp437.h"

namespace lumavers {

Entry runModeScreen(Program& program) {
    Console& console = program.console;
    console.clearScreen();
    for (int n = 0; n < 5; ++n) console.printLine("");
    program.colour(8);
    console.printLine("                    Quel mode de recherche choisissez-vous?");
    console.printLine("     -(m) = par (mot). Exemple: afficher les versets ayant le mot (amour).");
    console.printLine("     -(r) = par (référence). Exemple: afficher le verset (Jn 3.16)."_cp437);
    static const CommandRow kRow{
        .helpContext = HelpContext::Search,
        .i = Jump{.to = Entry::Welcome},
        .m = Jump{.to = Entry::ScopeFull},
        .question = Jump{.to = Entry::ScopeFull},
        .q = Jump{.to = Entry::Version, .clear = true, .emptyLines = 6},
        .esc = Jump{.to = Entry::Quit, .clear = true},
    };
    // (r) has no place in kRow, so the handler answers it; notOwnKey() reports that a key is not
    // this screen's.
    return waitOnScreen(program, kRow, [](const std::string& key) {
        return key == "r" ? goTo(Entry::ReferenceFull) : notOwnKey();
    });
}

}  // namespace lumavers
