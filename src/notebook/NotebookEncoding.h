// The encoding a save writes the notebook in. The notebook is the user's own
// document, so it is UTF-8, which every Linux editor reads; a notebook in code
// page 437 brought from elsewhere goes on in CP437, so that no file ever holds
// two encodings.
#pragma once

#include <string>

namespace lumavers {

// True when the file does not exist, cannot be read, is not a plain file, or
// holds valid UTF-8 (ASCII alone included; a character cut short at the very
// end, as a full disk can leave it, is allowed). False for any other content:
// a CP437 notebook. Reads the whole file; called once as each save begins.
bool notebookTakesUtf8(const std::string& name);

}  // namespace lumavers
