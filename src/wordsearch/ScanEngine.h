// The start of a scan, for the word prompt. The scan itself is the WordScan
// entry (WordSearch.h): a loop that reads the open book file line by line and
// stops at a found verse, at a cancel or at the end of the search.
#pragma once

#include "program/Program.h"

namespace lumavers {

// Empties bibtempo.txt and opens the first book of the scope on channel 1:
// scopeBook itself, or for "bi", "at" and "nt" the first book of the run the
// catalogue gives (ntScope "1" passes over the books before "mt"). Raises
// error 53 when the book file is missing.
void beginScan(Program& program);

}  // namespace lumavers
