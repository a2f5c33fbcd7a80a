// The reference search: the prompt where a reference is typed, the verse
// lookup and the browsing of the following verses.
#pragma once

#include <string>
#include <string_view>

#include "app/Entry.h"
#include "app/Program.h"

namespace lumavers {

Entry runReferenceFull(Program& program);
Entry runReferenceRetry(Program& program);
Entry runReferencePrompt(Program& program);
Entry runReferenceBrowse(Program& program);

// The verse display line: "-", the book abbreviation in capitals, one space,
// then the line as read from the book file.
std::string verseDisplayLine(std::string_view bookAbbrev, std::string_view line);

}  // namespace lumavers
