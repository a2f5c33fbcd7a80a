// The start and the end of a scan. The scan itself is the WordScan entry
// (runWordScan, WordSearch.h), written beside them in WordScan.cpp: the
// engine's scan (search/ScopeScan.h) with the screens' sink, which stops at
// a found verse, at a cancel or at the end of the search.
#pragma once

#include <string>

#include "notebook/NotebookWriter.h"
#include "program/Entry.h"
#include "program/Program.h"

namespace lumavers {

// Empties bibtempo.txt and opens the first book of the scope on the book
// channel, the scan's place at its start. Raises error 53 when the book file
// is missing.
void beginScan(Program& program);

// Ends a search that found verses: while the whole search is saved every verse found is
// saved first; then the closing line and the count of the verses found
// (foundCount, when there is one), bibtempo.txt emptied, the keys typed
// meanwhile dropped. Returns the word prompt. The save is the stream's when
// one has been written while the scan ran and can finish it.
Entry endWordSearch(Program& program, SaveAllStream* stream = nullptr);

// The line under the closing line: "12 versets trouvés." ("1 verset
// trouvé."), with ", enregistrés dans lumavers.txt." after a save-all.
std::string foundCountLine(long count, bool saved);

}  // namespace lumavers
