// The loop that runs the screen entries one after another, and the error trap
// around it.
#pragma once

#include <string>
#include <vector>

#include "console/Console.h"
#include "files/TextFile.h"
#include "program/Entry.h"
#include "program/Program.h"
#include "textstore/WordMatch.h"

namespace lumavers {

// Runs the program from start-up to its end and returns the exit code. Numbered
// errors go to the error screen and start the program again. bookSearch: the
// folders where books are looked for after the current one (Program). match:
// the rule of every word search of the run (until switched at the word
// prompt). start: what the command line answered (StartOptions).
int runProgram(Console& console, TextFiles& files, std::vector<std::string> bookSearch = {},
               WordMatch match = WordMatch::Default, StartOptions start = {});

// Runs one screen entry and returns the next (never called with Entry::Exit).
Entry runEntry(Program& program, Entry entry);

}  // namespace lumavers
