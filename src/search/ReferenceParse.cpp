/*
 * Cuts a typed reference into a book and its verse text, and holds the French messages for the
 * ways this can fail. parseReference tries the text before the first space as an abbreviation,
 * then a book name at the start of the line, and the one that fits decides where the verse text
 * begins. readVerse then rewrites that text in place to the dotted form and takes off the end of a
 * range; the first digit of the chapter is checked last.
 */
#include "search/ReferenceParse.h"

#include <optional>

#include "search/BookNames.h"
#include "text/Cp437.h"
#include "textstore/BookFiles.h"

namespace lumavers {

namespace {

// The separator of a verse right after the chapter number becomes "."; a
// range "chapter.verse-verse" or "chapter.verse-chapter.verse" keeps its first
// verse in verseRef and its last in rangeEnd.
void readVerse(ParsedReference& parsed) {
    std::string& verse = parsed.verseRef;
    const std::size_t chapterEnd = verse.find_first_not_of("0123456789");
    // "3:16" (the international form) and "3,16" (the French one) mean 3.16.
    if (chapterEnd != std::string::npos && chapterEnd > 0 && (verse[chapterEnd] == ':' || verse[chapterEnd] == ',')) {
        // One byte replaces one byte, so chapterEnd still points at the separator in the tests
        // below.
        verse[chapterEnd] = '.';
    }
    // The place of the first byte from at on that is no digit, or the size. A result equal to at
    // means that no digit stands there.
    const auto digitsFrom = [&](std::size_t at) {
        const std::size_t end = verse.find_first_not_of("0123456789", at);
        return end == std::string::npos ? verse.size() : end;
    };
    // From here on an early return leaves rangeEnd empty and the text uncut, so an unfinished
    // range such as 3.16- keeps its dash in verseRef.
    if (chapterEnd == std::string::npos || chapterEnd == 0 || verse[chapterEnd] != '.') return;
    const std::size_t dash = digitsFrom(chapterEnd + 1);
    if (dash == chapterEnd + 1 || dash >= verse.size() || verse[dash] != '-') return;
    const std::size_t lastEnd = digitsFrom(dash + 1);
    if (lastEnd == dash + 1) return;
    std::string last;
    if (lastEnd == verse.size()) {
        last = verse.substr(0, chapterEnd + 1) + verse.substr(dash + 1);  // 3.16-18: 3.18
    } else if (verse[lastEnd] == '.' || verse[lastEnd] == ':' || verse[lastEnd] == ',') {
        const std::size_t end = digitsFrom(lastEnd + 1);
        if (end != verse.size() || end == lastEnd + 1) return;
        last = verse.substr(dash + 1);  // 3.36-4.2: 4.2
        // last begins at dash + 1 of verse, so the separator moves by as much: in 3.36-4:2 the
        // dash is at 4 and the colon at 6, which is place 1 of "4:2".
        last[lastEnd - dash - 1] = '.';
    } else {
        return;
    }
    parsed.rangeEnd = std::move(last);
    verse.resize(dash);
}

}  // namespace

ParsedReference parseReference(std::string_view refQuery, BookCatalogue& catalogue) {
    ParsedReference parsed;
    const std::size_t space = refQuery.find(' ');
    if (space == std::string_view::npos) {
        parsed.failure = ReferenceFailure::NoSpace;
        return parsed;
    }
    parsed.bookAbbrev = std::string(refQuery.substr(0, space));
    // Stands only when the line fails before the book is known; otherwise bookFileName gives the
    // real name further down.
    parsed.bookFileName = parsed.bookAbbrev;
    parsed.verseStart = space + 1;
    parsed.verseRef = std::string(refQuery.substr(parsed.verseStart));
    if (parsed.bookAbbrev.empty()) {
        readVerse(parsed);
        parsed.failure = ReferenceFailure::EmptyAbbreviation;
        return parsed;
    }
    // The scope words of the word search are no books to look a verse up in.
    if (!catalogue.contains(parsed.bookAbbrev) || isScopeWord(parsed.bookAbbrev)) {
        // Gets the whole line, since a book name may itself hold a space, as in "1 jean 1.1".
        const std::optional<BookNameAtStart> name = bookNameAtStart(refQuery);
        if (!name) {
            readVerse(parsed);
            parsed.failure = ReferenceFailure::AbbreviationNotFound;
            return parsed;
        }
        parsed.bookAbbrev = std::string(name->abbreviation);
        // Skips the blank behind the name: in "jean 3.16" the name takes 4 bytes and the verse
        // text begins at 5. That byte has to exist, as substr throws when verseStart lies past the
        // end.
        parsed.verseStart = name->length + 1;
        parsed.verseRef = std::string(refQuery.substr(parsed.verseStart));
    }
    parsed.bookFileName = bookFileName("", parsed.bookAbbrev);
    readVerse(parsed);
    // Only the first byte is judged, so a chapter with a leading 0 is refused while "3abc" passes.
    // The other fields are already filled in when this failure is set.
    if (parsed.verseRef.empty() || parsed.verseRef[0] < '1' || parsed.verseRef[0] > '9') {
        parsed.failure = ReferenceFailure::BadChapter;
    }
    return parsed;
}

std::string_view referenceFailureMessage(ReferenceFailure failure) {
    switch (failure) {
    case ReferenceFailure::NoSpace:
        return "    Il y a erreur dans votre commande. Vous n'avez pas tapé l'espace juste avant le chapître. "
               "S.v.p. recommencer.  Exemple: 2Jn 1.2"_cp437;
    case ReferenceFailure::EmptyAbbreviation:
        return "    Il y a erreur dans votre commande. Vous n'avez pas tapé correctement un espace dans votre "
               "référence. Pour de l'aide, tapez la lettre (a). S.v.p. recommencer.  Exemple: 2Jn 1.2"_cp437;
    case ReferenceFailure::AbbreviationNotFound:
        return "    Il y a erreur dans votre commande. Vous n'avez pas écris correctement l'abréviation du titre "
               "à gauche. Pour de l'aide, tapez la lettre (a). S.v.p. recommencer.  Exemple: 2Jn 1.2"_cp437;
    case ReferenceFailure::BadChapter:
        return "    Il y a erreur dans votre commande juste à droite de votre espace. Pour de l'aide, tapez la "
               "lettre (a). S.v.p. recommencer.  Exemple: 2Jn 1.2"_cp437;
    case ReferenceFailure::None: break;
    }
    return {};
}

std::string_view verseMissingMessage() { return "  DESOLÉ! CE VERSET N'EXISTE PAS."_cp437; }

}  // namespace lumavers
