// The start and the end of a scan. The scan itself is the WordScan entry
// (runWordScan, WordSearch.h), written beside them in WordScan.cpp: a loop
// that reads the open book file block by block and stops at a found verse,
// at a cancel or at the end of the search.
#pragma once

#include <string>

#include "notebook/NotebookWriter.h"
#include "program/Entry.h"
#include "program/Program.h"

namespace lumavers {

// Empties bibtempo.txt and opens the first book of the scope on the book channel:
// scopeBook itself, or for "bi", "at" and "nt" the first book of the run the
// catalogue gives (ntScope passes over the books before "mt"). Raises
// error 53 when the book file is missing.
void beginScan(Program& program);

// Ends a search that found verses: with saveAllFlag set every verse found is
// saved first; then the closing line and the count of the verses found
// (foundCount, when there is one), bibtempo.txt emptied, the keys typed
// meanwhile dropped. Returns the word prompt. The save is the stream's when
// one has been written while the scan ran and can finish it.
Entry endWordSearch(Program& program, SaveAllStream* stream = nullptr);

// The line under the closing line: "12 versets trouvés." ("1 verset
// trouvé."), with ", enregistrés dans lumavers.txt." after a save-all.
std::string foundCountLine(long count, bool saved);

}  // namespace lumavers
