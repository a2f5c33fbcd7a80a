// The reference search: the prompt where a reference is typed, the verse
// lookup and the browsing of the following verses.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "program/Entry.h"
#include "program/Program.h"

namespace lumavers {

Entry runReferenceFull(Program& program);
Entry runReferenceRetry(Program& program);
Entry runReferencePrompt(Program& program);
// The reference prompt drawn whole with the command line's reference typed
// at it (Program::start), once: then the verse, as if Enter were pressed.
Entry runReferenceGiven(Program& program);
Entry runReferenceBrowse(Program& program);

// Shows the first line of the passage n of the references typed
// (ReferenceState::passages), its book opened on the book channel: true. A
// passage its book lacks says so and the next is tried; false when none is
// left.
bool showPassage(Program& program, std::size_t n);

}  // namespace lumavers
