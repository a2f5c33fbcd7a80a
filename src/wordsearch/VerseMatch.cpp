/*
 * Tests one line in two steps: the verse number is cut off, then each word is searched in the
 * rest, directly or in a folded copy. A missing first word ends the test before the second is
 * looked for.
 */
#include "wordsearch/VerseMatch.h"

#include "wordsearch/LineScan.h"
#include "wordsearch/WordFind.h"

namespace lumavers {

std::optional<WordsFound> findQuery(std::string_view line, std::string_view word1, std::string_view word2,
                                    WordMatch match, std::string& lowerText) {
    WordsFound found;
    found.textStart = verseTextStart(line);
    // Positions count from here: in "3.16 Car", textStart is 5 and "car" is found at 1, which is
    // byte 5 of the line.
    const std::string_view text = line.substr(found.textStart);
    if (match == WordMatch::Default) {
        // Lower-casing keeps every byte where it stands: the places found
        // ignoring capitals are those of the text lower-cased, never made.
        found.word1Pos = findWordIgnoringCapitals(text, word1, 1);
        if (found.word1Pos == 0) return std::nullopt;
        if (!word2.empty()) {
            found.word2Pos = findWordIgnoringCapitals(text, word2, 1);
            if (found.word2Pos == 0) return std::nullopt;
        }
        return found;
    }
    foldInto(lowerText, text, match);
    found.word1Pos = findWord(lowerText, word1, 1);
    if (found.word1Pos == 0) return std::nullopt;
    if (!word2.empty()) {
        found.word2Pos = findWord(lowerText, word2, 1);
        if (found.word2Pos == 0) return std::nullopt;
    }
    return found;
}

}  // namespace lumavers
