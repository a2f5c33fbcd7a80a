// The one record of state that all screens share, in groups by the part of
// the program that works on them. Each group's reset() puts it back as at
// start and gives its buffers' memory back: the start-up screen resets them
// all (reset()), and so does the way out of a failed allocation.
#pragma once

#include <optional>
#include <string>
#include <vector>
#include <utility>

#include "program/HelpContext.h"
#include "search/Query.h"
#include "search/VerseLookup.h"
#include "search/ScopeScan.h"
#include "textstore/BookCatalogue.h"
#include "textstore/Version.h"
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
    // A range or several references: their passages, walked to the end of
    // the last (the one shown is passages[passage]); empty for one verse or
    // one chapter, which the browse walks to the end of its book.
    std::vector<Passage> passages;
    std::size_t passage = 0;

    void reset() { makeFresh(*this); }
};

// The word search (wordsearch/): its scope, its query, where its scan stands
// and the verse it found last.
struct WordSearchState {
    BookRange scope{0, BookCatalogue::kBooks - 1, "bi"};  // as the scope prompt accepted it
    ScanPlace place;            // where the scan of the search stands
    Query query;                // the last query typed
    std::vector<std::string> notes;  // lines shown under the end of the search (FormTable.h: words the dictionary does not know)
    // For the hint under a plain search (SearchHint.h): its words whole,
    // when the scan counts their verses among those it finds, and how many.
    std::optional<Query> wholeAmongFound;
    long wholeFound = 0;
    bool foundAny = false;      // false until a verse matched
    long foundCount = 0;        // verses the search has found so far
    long booksDone = 0;         // books of the scope the search has finished
    std::string matchedLine;    // found line before its words were put in capitals

    void reset() { makeFresh(*this); }
};

// What a save into the notebook is saving, while it runs (and for a save-all,
// from key t to the end of the search).
enum class Saving {
    None,
    ReferenceVerse,  // key e under a verse of the reference search
    FoundVerse,      // key e under a verse the word search found
    WholeSearch,     // key t: every verse of the word search, at its end
};

// The saves to the notebook (notebook/): what is being saved, and the line
// a save reads from its scratch file.
struct NotebookState {
    Saving saving = Saving::None;
    std::string scratchLine;  // the scratch file line a save reads

    bool savingAll() const { return saving == Saving::WholeSearch; }
    void reset() { makeFresh(*this); }
};

struct AppState {
    // Chosen by the user: kept across a restart after an error, but for the
    // colours, asked again at start.
    bool colourMode = false;    // the colours chosen at start ("o")
    Version version;            // the version chosen at the version screen
    // Both versions, found at start-up and whenever the version screen is drawn.
    VersionPair versions;
    // The reading view shows the other version beside the chosen one.
    bool compareVersions = false;
    // How the words meet a verse: set from the command line for the whole run.
    WordMatch wordMatch = WordMatch::Default;

    HelpContext helpContext = HelpContext::None;  // where the help returns to
    // Shared by both searches; the notebook writer empties it before a save.
    std::string resultBuffer;   // found verses not yet written
    std::string currentLine;    // line last read from a book file, as shown

    ReferenceState reference;
    WordSearchState scan;
    NotebookState notebook;

    // The version beside the chosen one.
    const Version& otherVersion() const { return versions[version.other()]; }

    // Everything but the user's choices back as at start, the buffers' memory
    // given back: what a screen, a scan or a save left behind is of no use
    // once the program starts again.
    void reset() {
        helpContext = HelpContext::None;
        makeFresh(resultBuffer);
        makeFresh(currentLine);
        reference.reset();
        scan.reset();
        notebook.reset();
    }
};

}  // namespace lumavers
