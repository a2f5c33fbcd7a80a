#include <string>

#include "console/Cp437.h"
#include "notebook/NotebookWriter.h"
#include "reference/ReferenceSearch.h"
#include "screens/CommonCommands.h"
#include "textstore/BookLine.h"
#include "textstore/VerseLine.h"

namespace lumavers {

Entry runReferenceBrowse(Program& program) {
    AppState& s = program.state;
    Console& console = program.console;
    program.colour(14);
    console.printLine(" ********Pressez la barre d'espacement pour afficher le verset suivant.********");
    program.colour(8);
    static const CommandRow kRow{
        .helpContext = "SuiteVersetRéférence"_cp437,
        .i = Jump{Entry::Welcome, -1, true},
        .v = Jump{Entry::Version, -1, true},
        .m = Jump{Entry::Mode, -1, true},
        .q = Jump{Entry::ReferenceRetry, -1, true},
        .esc = Jump{Entry::Quit, -1, true},
    };
    for (;;) {
        const std::string key = lowerCase(console.waitKey());
        if (key == " ") {
            program.files.readLine(1, s.currentLine);
            acceptUtf8BookLine(s.currentLine);
            if (s.currentLine == "eof") {
                program.colour(14);
                console.printText("  -LE DERNIER VERSET DE ");
                console.printText(upperCase(s.bookFileName.substr(0, s.bookFileName.size() - 4)));
                console.printLine(" EST ATTEINT.");
                console.dropWaitingKeys();
                program.files.close(1);
                return Entry::ReferenceRetry;
            }
            toDisplayLine(s.currentLine, s.bookAbbrev);
            console.printLine(s.currentLine);
            return Entry::ReferenceBrowse;
        }
        if (key == "e") {
            s.refSaveFlag = "1";
            saveOneVerse(program, s.currentLine);
            continue;
        }
        const CommandOutcome outcome = runCommonCommand(program, key, kRow);
        if (outcome.kind == CommandOutcome::Go) return outcome.next;
    }
}

}  // namespace lumavers
