// The list of every verse the word search finds, over the whole window: its
// references in columns across the window ("RO 1.17"), a cursor moved with
// the arrows, Enter (or l) opening the reading view on the verse under it,
// and q from there back to the list.
#pragma once

#include "program/Program.h"
#include "search/ChapterText.h"

namespace lumavers {

// Scans the search's scope again with files of its own, so the book the
// browse holds open, the results kept for a save and bibtempo.txt are left
// as they are, then shows the list, the cursor on `shown` when the list
// holds it, until q or Esc. Returns with the page still shown: the caller
// draws its screen again (Console::leavePage). False, with nothing shown,
// when the search finds nothing. Errors of the books as the scan's.
bool runFoundList(Program& program, const VersePlace& shown);

}  // namespace lumavers
