// The reference search: the prompt where a reference is typed, the verse
// lookup and the browsing of the following verses.
#pragma once

#include <string>
#include <string_view>

#include "program/Entry.h"
#include "program/Program.h"

namespace lumavers {

Entry runReferenceFull(Program& program);
Entry runReferenceRetry(Program& program);
Entry runReferencePrompt(Program& program);
Entry runReferenceBrowse(Program& program);

}  // namespace lumavers
