// The word search: the scope prompt, the word prompt, the scan of the book
// files and the browsing of the found verses.
#pragma once

#include "program/Entry.h"
#include "program/Program.h"

namespace lumavers {

Entry runScopeFull(Program& program);
Entry runScopePromptOnly(Program& program);
Entry runScopeNotFound(Program& program);
Entry runWordPrompt(Program& program);
Entry runWordScan(Program& program);
Entry runWordBrowse(Program& program);

}  // namespace lumavers
