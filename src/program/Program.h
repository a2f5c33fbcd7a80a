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

}  // namespace lumavers
