// The two scratch files: bibtempo.txt collects the results of the word search
// in progress (channel 2), bibtemp2.txt holds the one verse being saved
// (written on channel 3). Each operation opens, writes and closes its file.
// They are opened with FileGuard::OwnFile: a link planted in their place, or
// a file of another user, is refused rather than written through.
#pragma once

#include <string_view>

#include "console/TextFile.h"

namespace lumavers {

inline constexpr const char* kResultsFile = "bibtempo.txt";
inline constexpr const char* kVerseFile = "bibtemp2.txt";

// Creates bibtempo.txt or cuts it to nothing.
void clearResults(TextFiles& files);
// Appends the text and one more line end to bibtempo.txt.
void flushResults(TextFiles& files, std::string_view text);
// Appends the text as it is, then the line "eof" when lastBook.
void appendBookResults(TextFiles& files, std::string_view text, bool lastBook);
// bibtemp2.txt becomes the line, then "eof".
void writeVerseFile(TextFiles& files, std::string_view line);

}  // namespace lumavers
