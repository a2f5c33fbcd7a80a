#include "wordsearch/WordSearch.h"
namespace lumavers {
Entry runScopeFull(Program&) { return Entry::Mode; }
Entry runScopePromptOnly(Program&) { return Entry::Mode; }
Entry runScopeNotFound(Program&) { return Entry::Mode; }
Entry runWordPrompt(Program&) { return Entry::Mode; }
Entry runWordScan(Program&) { return Entry::Mode; }
Entry runWordBrowse(Program&) { return Entry::Mode; }
}
