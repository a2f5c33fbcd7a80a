#include "console/Cp437.h"
#include "screens/CommonCommands.h"
#include "screens/ShellScreens.h"
#include "textstore/VersionNames.h"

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
    AppState& s = program.state;
    s.firstVersionName = readVersionName("s-");
    s.secondVersionName = readVersionName("d-");
    console.clearScreen();
    for (int n = 0; n < 4; ++n) console.printLine("");
    program.colour(8);
    const std::string both = "        Recherchez dans la version (" + s.secondVersionName + ")";
    const std::string other = "(" + s.firstVersionName + ").";
    // Two long names do not fit one row: the second goes on the next.
    if (both.size() + 4 + other.size() <= 80) {
        console.printLine(both + " ou " + other);
    } else {
        console.printLine(both);
        console.printLine("        ou " + other);
    }
    console.printLine("            Tapez une lettre: -(s) = la version (" + s.firstVersionName + ")");
    console.printLine("                              -(d) = la version (" + s.secondVersionName + ").");
    static const CommandRow kRow{
        .helpContext = "Version",
        .i = Jump{Entry::Welcome},
        .q = Jump{Entry::Quit},
        .esc = Jump{Entry::Quit},
    };
    return waitOnScreen(program, kRow, [&](const std::string& key) -> std::optional<Entry> {
        if (key == "s") {
            s.versionPrefix = "s-";
            s.versionName = s.firstVersionName;
            return Entry::Mode;
        }
        if (key == "d") {
            s.versionPrefix = "d-";
            s.versionName = s.secondVersionName;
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
