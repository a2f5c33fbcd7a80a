/*
 * Asks for confirmation before leaving and reads keys in its own loop, without a CommandRow. A yes
 * runs the farewell, which returns Entry::Exit; a no, or (v), returns to the version screen.
 */
#include "screens/ShellScreens.h"
#include "text/Cp437.h"

namespace lumavers {

namespace {

Entry farewell(Program& program) {
    Console& console = program.console;
    if (program.colourOn()) console.setColour(7, 0, 5);
    console.clearScreen();
    for (int n = 0; n < 7; ++n) console.printLine("");
    console.printLine("                     Que la paix soit avec vous!  Au revoir.");
    return Entry::Exit;
}

}  // namespace

Entry runQuitScreen(Program& program) {
    Console& console = program.console;
    console.clearScreen();
    program.colour(14);
    for (int n = 0; n < 5; ++n) console.printLine("");
    console.printLine("                          Voulez-vous vraiment quitter?");
    console.printLine("                                 (o)ui  -  (n)on");
    // A key that matches no test below draws nothing and is simply waited past.
    for (;;) {
        // Both cases are tested as typed here.
        const std::string key = console.waitKey();
        // Esc counts as yes, so Esc on the version screen followed by Esc here leaves the program.
        if (key == "o" || key == "O" || key == kEsc) return farewell(program);
        if (key == "n" || key == "N") {
            program.state.notebook.saving = Saving::None;
            console.clearScreen();
            for (int n = 0; n < 4; ++n) console.printLine("");
            return Entry::Version;
        }
        // Same destination as (n), but notebook.saving keeps its value.
        if (key == "v" || key == "V") return Entry::Version;
    }
}

}  // namespace lumavers
