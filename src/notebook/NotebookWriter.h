// Appends saved verses to the notebook lumavers.txt: a header block naming the
// mode, the version and the searched words, then the text wrapped at 79
// columns in batches of about 8000 characters, each followed by two empty
// lines. The notebook is only ever appended to, a record at a time: a save
// that cannot finish cuts the notebook back to the size it had before. It is
// written in UTF-8, or in CP437 when it already holds CP437 text
// (NotebookEncoding.h); the text is wrapped in CP437 and converted as it is
// written.
#pragma once

#include <string>
#include <string_view>

#include "program/Entry.h"
#include "program/Program.h"

namespace lumavers {

inline constexpr const char* kNotebookFile = "lumavers.txt";

// Saves one verse display line and returns; shows nothing. On entry exactly
// one of refSaveFlag and wordSaveFlag is "1".
void saveOneVerse(Program& program, const std::string& line);

// Ends a word search that found verses: with saveAllFlag "1" first writes every
// verse of bibtempo.txt into the notebook; then the closing line, bibtempo.txt
// emptied. Returns the word prompt.
Entry finishWordSearch(Program& program);

// Wraps one batch. resultBuffer holds whole lines, each ended by CR LF (a CR
// without its LF is text of the line); they are appended to wrappedText in
// lines of at most 79 characters, each ended by CR LF, and the batch ends with
// one empty line. A line of 79 characters or
// more is broken after the 79th character when it is a space, else after the
// last space of its first 79, else after the 79th. resultBuffer is left empty;
// wrapSlice is the window last examined.
void wrapBatch(std::string& resultBuffer, std::string& wrappedText, std::string& wrapSlice);

// The header block that opens a save, every line ended by CR LF, each
// underline as long as the title above it: the reference
// mode names only the version, the word mode also the searched words.
std::string notebookHeader(bool referenceMode, std::string_view versionPrefix, std::string_view versionName,
                           std::string_view queryLabel);

}  // namespace lumavers
