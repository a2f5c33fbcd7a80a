// The one record of state that all screens share, in groups by the part of
// the program that works on them. Each group's reset() puts it back as at
// start and gives its buffers' memory back: the start-up screen resets them
// all (reset()), and so does the way out of a failed allocation.
#pragma once

#include <string>
#include <utility>

#include "textstore/BookCatalogue.h"
#include "textstore/BookFiles.h"
#include "textstore/WordMatch.h"

namespace lumavers {

// value becomes as made, its strings' memory given back (assigning a fresh
// string would keep the old capacity; swapping with it does not).
template <class T>
void makeFresh(T& value) {
    T fresh{};
    std::swap(value, fresh);
}

// The reference search (reference/).
struct ReferenceState {
    long queryNumber = 0;  // counter lines shown by the reference prompt
    std::string refQuery, bookAbbrev, bookFileName, verseRef;

    void reset() { makeFresh(*this); }
};

// The word search (wordsearch/): its scope, its query and the verse it found last.
struct WordSearchState {
    std::string scopeBook;      // book being scanned, or the scope word
    std::string scopeLastBook;  // last book of a several-book scope, "" for one book
    Scope scopeName = Scope::Bible;  // the scope word of a several-book scope
    bool ntScope = false;       // while "nt" passes over the books before "mt"
    // The words as the scan compares them (folded by wordMatch); queryLabel
    // shows them as typed, only A to Z lowered.
    std::string word1, word2, queryLabel;
    bool foundAny = false;      // false until a verse matched
    long foundCount = 0;        // verses the search has found so far
    long booksDone = 0;         // books of the scope the search has finished
    std::string matchedLine;    // found line before its words were put in capitals
    std::string catalogueItem;  // item last taken from the catalogue
    // Accent-blind, the verse text of the line last looked at, folded as the
    // words are (by the default rule the words are found in the line itself).
    std::string lowerLine;

    void reset() { makeFresh(*this); }
};

// The saves to the notebook (notebook/): what is being saved, and the line
// a save reads from its scratch file.
struct NotebookState {
    bool refSaveFlag = false;   // while a verse from ReferenceBrowse is saved
    bool wordSaveFlag = false;  // while a verse from WordBrowse is saved
    bool saveAllFlag = false;   // after key t: save the whole search at its end
    std::string scratchLine;  // the scratch file line a save reads

    void reset() { makeFresh(*this); }
};

struct AppState {
    // Chosen by the user: kept across a restart after an error, but for the
    // colours, asked again at start.
    bool colourMode = false;    // the colours chosen at start ("o")
    std::string versionPrefix;  // "s-" or "d-"
    std::string versionName;    // "Quervalin Mirotte" or "Halverance", or the version file's name
    BookFolder versionFolder{}; // where the chosen version's books are read
    // The names of the two versions and the folders of their books, found at
    // start-up and whenever the version screen is drawn.
    std::string firstVersionName = "Quervalin Mirotte";  // books "s-"
    std::string secondVersionName = "Halverance";        // books "d-"
    BookFolder firstVersionFolder{}, secondVersionFolder{};
    // How the words meet a verse: set from the command line for the whole run.
    WordMatch wordMatch = WordMatch::Default;

    std::string helpContext;    // where the help returns to
    // Shared by both searches; the notebook writer empties it before a save.
    std::string resultBuffer;   // found verses not yet written
    std::string currentLine;    // line last read from a book file, as shown

    ReferenceState reference;
    WordSearchState scan;
    NotebookState notebook;

    // Everything but the user's choices back as at start, the buffers' memory
    // given back: what a screen, a scan or a save left behind is of no use
    // once the program starts again.
    void reset() {
        makeFresh(helpContext);
        makeFresh(resultBuffer);
        makeFresh(currentLine);
        reference.reset();
        scan.reset();
        notebook.reset();
    }
};

}  // namespace lumavers
