// The screen entries the program runs one after another. Each entry draws,
// waits and returns the next one; a loop runs them, so no call chain builds up.
#pragma once

namespace lumavers {

enum class Entry {
    Start,  // start-up: resets, then the colour question
    Welcome,
    Version,
    Mode,
    ReferenceFull,
    ReferenceRetry,
    ReferencePrompt,
    ReferenceGiven,  // the reference of the command line, as if typed at the prompt
    ReferenceBrowse,
    ScopeFull,
    ScopePromptOnly,
    ScopeNotFound,
    WordPrompt,
    WordScan,    // the scan goes on from the line after the last one read
    WordBrowse,
    Help,
    Quit,
    Exit,        // the program ends with exit code 0
};

}  // namespace lumavers
