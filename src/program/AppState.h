// The one record of state that all screens share.
#pragma once

#include <cstddef>
#include <string>

#include "textstore/BookFiles.h"
#include "textstore/WordMatch.h"

namespace lumavers {

struct AppState {
    bool colourMode = false;    // the colours chosen at start ("o")
    std::string versionPrefix;  // "s-" or "d-"
    std::string versionName;    // "Quervalin Mirotte" or "Halverance", or the version file's name
    BookFolder versionFolder{}; // where the chosen version's books are read
    // The names of the two versions and the folders of their books, found at
    // start-up and whenever the version screen is drawn.
    std::string firstVersionName = "Quervalin Mirotte";  // books "s-"
    std::string secondVersionName = "Halverance";        // books "d-"
    BookFolder firstVersionFolder{}, secondVersionFolder{};
    std::string helpContext;    // where the help returns to
    long queryNumber = 0;       // counter lines shown by the reference prompt

    bool refSaveFlag = false;   // while a verse from ReferenceBrowse is saved
    bool wordSaveFlag = false;  // while a verse from WordBrowse is saved
    bool saveAllFlag = false;   // after key t: save the whole search at its end

    // Word search scope and query.
    std::string scopeBook;      // book being scanned, or the scope word
    std::string scopeLastBook;  // last book of a several-book scope, "" for one book
    std::string scopeName;      // "bi", "at" or "nt"
    bool ntScope = false;       // while "nt" passes over the books before "mt"
    // The words as the scan compares them (folded by wordMatch); queryLabel
    // shows them as typed, only A to Z lowered.
    std::string word1, word2, queryLabel;
    // How the words meet a verse: set from the command line for the whole run.
    WordMatch wordMatch = WordMatch::Default;
    bool foundAny = false;      // false until a verse matched
    long foundCount = 0;        // verses the search has found so far

    std::string resultBuffer;   // found verses not yet written, or text to wrap
    std::string currentLine;    // line last read from a book file, as shown
    std::string matchedLine;    // found line before its words were put in capitals
    std::string catalogueItem;  // item last taken from the catalogue

    // Reference search.
    std::string refQuery, bookAbbrev, bookFileName, verseRef;

    // Word search, one match.
    std::string lowerLine;
    std::size_t word1Pos = 0, word2Pos = 0;
    std::string savedResults;

    // Notebook writer, between batches of one save.
    std::string wrapSlice, wrappedText, scratchLine;
    bool headerPending = false;
};

}  // namespace lumavers
