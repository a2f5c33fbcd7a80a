/*
 * Offers the two versions found and records the reader's choice in the program state before going
 * on to the search mode. The names on screen and the version stored both come from s.versions.
 */
#include <optional>

#include "screens/CommonCommands.h"
#include "screens/ShellScreens.h"
#include "text/Cp437.h"

namespace lumavers {

Entry runVersionScreen(Program& program) {
    Console& console = program.console;
    AppState& s = program.state;
    // Runs on each visit, before s.versions is read below.
    program.findVersions();
    console.clearScreen();
    for (int n = 0; n < 4; ++n) console.printLine("");
    program.colour(8);
    // The fixed text takes 37 columns here, 4 for " ou " and 3 in other, so the names share 36:
    // "Bible J.N. Darby" and "Louis Segond 1910" make 77 and stay on one row.
    const std::string both = "        Recherchez dans la version (" + s.versions.second.name + ")";
    const std::string other = "(" + s.versions.first.name + ").";
    // Two long names do not fit one row: the second goes on the next.
    if (both.size() + 4 + other.size() <= 80) {
        console.printLine(both + " ou " + other);
    } else {
        console.printLine(both);
        console.printLine("        ou " + other);
    }
    console.printLine("            Tapez une lettre: -(s) = la version (" + s.versions.first.name + ")");
    console.printLine("                              -(d) = la version (" + s.versions.second.name + ").");
    static const CommandRow kRow{
        .helpContext = HelpContext::Version,
        .i = Jump{.to = Entry::Welcome},
        .q = Jump{.to = Entry::Quit},
        .esc = Jump{.to = Entry::Quit},
    };
    return waitOnScreen(program, kRow, [&](const std::string& key) {
        if (const std::optional<VersionId> id = versionOfLetter(key)) {
            // goTo is given only the next Entry, so the choice travels in the state.
            s.version = s.versions[*id];
            return goTo(Entry::Mode);
        }
        return notOwnKey();
    });
}

}  // namespace lumavers
