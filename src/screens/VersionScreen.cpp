#include "console/Cp437.h"
#include "screens/CommonCommands.h"
#include "screens/ShellScreens.h"

namespace lumavers {

namespace {

// Waits for a key; own(key) gives the screen's own answer, else the row's
// common command, else the key is ignored.
template <typename Own>
Entry waitOnScreen(Program& program, const CommandRow& row, Own own) {
    for (;;) {
        const std::string key = lowerCase(program.console.waitKey());
        if (const std::optional<Entry> next = own(key)) return *next;
        const CommandOutcome outcome = runCommonCommand(program, key, row);
        if (outcome.kind == CommandOutcome::Go) return outcome.next;
    }
}

}  // namespace

Entry runVersionScreen(Program& program) {
    Console& console = program.console;
    console.clearScreen();
    for (int n = 0; n < 4; ++n) console.printLine("");
    program.colour(8);
    console.printLine("        Recherchez dans la version (Halverance) ou (Quervalin Mirotte).");
    console.printLine("            Tapez une lettre: -(s) = la version (Quervalin Mirotte)");
    console.printLine("                              -(d) = la version (Halverance).");
    static const CommandRow kRow{
        .helpContext = "Version",
        .i = Jump{Entry::Welcome},
        .q = Jump{Entry::Quit},
        .esc = Jump{Entry::Quit},
    };
    return waitOnScreen(program, kRow, [&](const std::string& key) -> std::optional<Entry> {
        if (key == "s") {
            program.state.versionPrefix = "s-";
            program.state.versionName = "Quervalin Mirotte";
            return Entry::Mode;
        }
        if (key == "d") {
            program.state.versionPrefix = "d-";
            program.state.versionName = "Halverance";
            return Entry::Mode;
        }
        return std::nullopt;
    });
}

Entry runModeScreen(Program& program) {
    Console& console = program.console;
    console.clearScreen();
    for (int n = 0; n < 5; ++n) console.printLine("");
    program.colour(8);
    console.printLine("                    Quel mode de recherche choisissez-vous?");
    console.printLine("     -(m) = par (mot). Exemple: afficher les versets ayant le mot (amour).");
    console.printLine("     -(r) = par (référence). Exemple: afficher le verset (Jn 3.16)."_cp437);
    static const CommandRow kRow{
        .helpContext = "Recherche",
        .i = Jump{Entry::Welcome},
        .m = Jump{Entry::ScopeFull},
        .question = Jump{Entry::ScopeFull},
        .q = Jump{Entry::Version, 6},
        .esc = Jump{Entry::Quit, 0},
    };
    return waitOnScreen(program, kRow, [](const std::string& key) -> std::optional<Entry> {
        if (key == "r") return Entry::ReferenceFull;
        return std::nullopt;
    });
}

}  // namespace lumavers
