#include "screens/ShellScreens.h"
#include "text/CaseRules.h"
#include "text/Cp437.h"

namespace lumavers {

Entry runStartUp(Program& program) {
    AppState& s = program.state;
    // Text a scan or a save cut short by an error left behind would otherwise be
    // written in front of the next save.
    s.reset();
    program.findVersions();

    Console& console = program.console;
    if (program.start.colour) {
        // Answered on the command line.
        s.colourMode = *program.start.colour;
        console.clearScreen();
        if (program.start.reference.empty()) return Entry::Welcome;
        s.version = s.versions[program.start.version];
        return Entry::ReferenceGiven;
    }
    console.clearScreen();
    for (int n = 0; n < 6; ++n) console.printLine("");
    console.printLine("       Voulez-vous que votre texte soit en couleur? (o)oui ou (n)on?");
    for (;;) {
        const std::string key = lowerCase(console.waitKey());
        if (key == kEsc || key == "q") return Entry::Exit;
        if (key == "o" || key == "n") {
            s.colourMode = key == "o";
            if (program.start.reference.empty()) return Entry::Welcome;
            s.version = s.versions[program.start.version];
            return Entry::ReferenceGiven;
        }
        console.printLine("");
        console.printLine("        Désolé! vous devez presser soit la touche (o) pour (oui),"_cp437);
        console.printLine("    soit la touche (n) pour (non) ou soit la touche (q) pour quitter.");
    }
}

}  // namespace lumavers
