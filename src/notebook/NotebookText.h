// The text of the notebook, apart from any file: the header block that opens
// a record and the wrap of its verses at 79 columns. CP437 throughout.
#pragma once

#include <string>
#include <string_view>

namespace lumavers {

// Wraps one batch. resultBuffer holds whole lines, each ended by CR LF (a CR
// without its LF is text of the line); they are appended to wrappedText in
// lines of at most 79 characters, each ended by CR LF, and the batch ends with
// one empty line. A line of 79 characters or more is broken after the 79th
// character when it is a space, else after the last space of its first 79,
// else after the 79th. resultBuffer is left empty; wrapSlice is the window
// last examined.
void wrapBatch(std::string& resultBuffer, std::string& wrappedText, std::string& wrapSlice);

// The header block that opens a save, every line ended by CR LF, each
// underline as long as the title above it: the reference mode names only the
// version, the word mode also the searched words.
std::string notebookHeader(bool referenceMode, std::string_view versionPrefix, std::string_view versionName,
                           std::string_view queryLabel);

}  // namespace lumavers
