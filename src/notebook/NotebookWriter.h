// Appends saved verses to the notebook lumavers.txt: a header block naming the
// mode, the version and the searched words, then the text wrapped at 79
// columns in batches of about 8000 characters, each followed by two empty
// lines. The notebook is only ever appended to.
#pragma once

#include <string>

#include "app/Entry.h"
#include "app/Program.h"

namespace lumavers {

inline constexpr const char* kNotebookFile = "lumavers.txt";

// Saves one verse display line and returns; shows nothing. On entry exactly
// one of refSaveFlag and wordSaveFlag is "1".
void saveOneVerse(Program& program, const std::string& line);

// Ends a word search that found verses: with saveAllFlag "1" first writes every
// verse of bibtempo.txt into the notebook; then the closing line, bibtempo.txt
// emptied. Returns the word prompt.
Entry finishWordSearch(Program& program);

}  // namespace lumavers
