// What every screen entry works on: the AppState, the console, the files and
// the book catalogue.
#pragma once

#include "console/Console.h"
#include "console/TextFile.h"
#include "program/AppState.h"
#include "textstore/BookCatalogue.h"

namespace lumavers {

struct Program {
    Console& console;
    TextFiles& files;
    AppState state{};
    BookCatalogue catalogue{};

    bool colourOn() const { return state.colourMode == "oui"; }
    // The program's colour change: foreground fg on cyan with a magenta border,
    // made only with colours on.
    void colour(int fg) {
        if (colourOn()) console.setColour(fg, 3, 5);
    }
};

// Runs the program from start-up to its end and returns the exit code. Numbered
// errors go to the error screen and start the program again.
int runProgram(Console& console, TextFiles& files);

}  // namespace lumavers
