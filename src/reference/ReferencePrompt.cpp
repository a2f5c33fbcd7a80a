#include "reference/ReferenceSearch.h"
namespace lumavers {
Entry runReferenceFull(Program&) { return Entry::Mode; }
Entry runReferenceRetry(Program&) { return Entry::Mode; }
Entry runReferencePrompt(Program&) { return Entry::Mode; }
Entry runReferenceBrowse(Program&) { return Entry::Mode; }
}
