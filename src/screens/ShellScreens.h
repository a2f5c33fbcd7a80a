// The screens of the application shell. Each runs one screen entry and
// returns the next.
#pragma once

#include "program/Entry.h"
#include "program/Program.h"
#include "text/NumberedError.h"

namespace lumavers {

// Start-up: resets the fields a start resets, then asks the colour question.
Entry runStartUp(Program& program);
Entry runWelcomeScreen(Program& program);
Entry runVersionScreen(Program& program);
Entry runModeScreen(Program& program);
Entry runHelpScreen(Program& program);
// The quit confirmation; ends in the farewell (Entry::Exit) or the version screen.
Entry runQuitScreen(Program& program);
// Explains a trapped error, waits for Enter and closes every file; the program
// then starts again.
void runErrorScreen(Program& program, const NumberedError& error);
// The error screen's French explanation of a numbered error (CP437).
std::string_view errorExplanation(int number);

}  // namespace lumavers
