// Appends saved verses to the notebook lumavers.txt: a header block naming the
// mode, the version and the searched words, then the text wrapped at 79
// columns in batches of about 8000 characters, each followed by two empty
// lines. The notebook is only ever appended to, a record at a time, under
// its lock: a save that cannot finish cuts the notebook back to the size it
// had before, and a record after one that was cut starts on a line of its
// own. It is written in UTF-8, or in CP437 when it already holds CP437 text
// (NotebookEncoding.h); the text is wrapped in CP437 and converted as it is
// written.
#pragma once

#include <string>
#include <string_view>

#include "program/Program.h"

namespace lumavers {

inline constexpr const char* kNotebookFile = "lumavers.txt";

// Saves one verse display line and returns; shows nothing. On entry exactly
// one of refSaveFlag and wordSaveFlag is set.
void saveOneVerse(Program& program, const std::string& line);

// Writes every verse of bibtempo.txt into the notebook, under one header, and
// empties bibtempo.txt; shows nothing.
void saveAllResults(Program& program);

}  // namespace lumavers
