// Where the help screen goes back to: set by the screen that opens the help,
// read by the help screen's return table (HelpScreen.cpp), one row for each
// value.
#pragma once

namespace lumavers {

enum class HelpContext {
    None,               // no screen set one: the help goes back to the welcome screen
    Intro,              // the welcome screen
    Version,            // the version screen
    Search,             // the mode screen
    Reference,          // the reference prompt
    NextReferenceVerse, // under a verse of the reference search
    ScopePrompt,        // the scope prompt (its prompt only, under the help page)
    ScopeNotFound,      // the message of a title that names no scope
    WordPrompt,         // the word prompt
    NextFoundVerse,     // under a verse the word search found
};

}  // namespace lumavers
