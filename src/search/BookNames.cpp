#include "search/BookNames.h"

#include <string>
#include <vector>

#include "text/Cp437.h"
#include "textstore/BookCatalogue.h"
#include "textstore/WordMatch.h"

namespace lumavers {

namespace {

struct BookName {
    std::string_view abbreviation;
    std::string_view name;  // UTF-8, as the screens spell it
};

// Every book once under the name of the scope screen; where the help screen or
// common use spells it otherwise, that name too.
constexpr BookName kNames[] = {
    {"ge", "Genèse"}, {"ex", "Exode"}, {"le", "Lévitique"}, {"no", "Nombres"}, {"de", "Deutéronome"},
    {"jos", "Josué"}, {"jg", "Juges"}, {"ru", "Ruth"}, {"1s", "1 Samuel"}, {"2s", "2 Samuel"},
    {"1r", "1 Rois"}, {"2r", "2 Rois"}, {"1ch", "1 Chronique"}, {"1ch", "1 Chroniques"},
    {"2ch", "2 Chronique"}, {"2ch", "2 Chroniques"}, {"esd", "Esdras"}, {"ne", "Néhémie"},
    {"est", "Esther"}, {"job", "Job"}, {"ps", "Psaumes"}, {"ps", "Psaume"}, {"pr", "Proverbes"}, {"ec", "Ecclésiaste"},
    {"ca", "Cantique"}, {"ca", "Cantique des cantiques"}, {"es", "Ésaïe"}, {"je", "Jérémie"},
    {"la", "Lamentations"}, {"ez", "Ézéchiel"}, {"da", "Daniel"}, {"os", "Osée"}, {"joe", "Joël"},
    {"am", "Amos"}, {"ab", "Abdias"}, {"jon", "Jonas"}, {"mi", "Michée"}, {"na", "Nahum"},
    {"ha", "Habacuc"}, {"so", "Sophonie"}, {"ag", "Aggée"}, {"za", "Zacharie"}, {"mal", "Malachie"},
    {"mt", "Matthieu"}, {"mc", "Marc"}, {"lu", "Luc"}, {"jn", "Jean"}, {"ac", "Actes des Apôtres"},
    {"ac", "Actes"}, {"ro", "Romains"}, {"1co", "Corinthiens"}, {"1co", "1 Corinthiens"},
    {"2co", "2 Corinthiens"}, {"ga", "Galates"}, {"ep", "Éphésiens"}, {"ph", "Philippiens"},
    {"col", "Colossiens"}, {"1th", "1 Thessaloniciens"}, {"2th", "2 Thessaloniciens"},
    {"1ti", "1 Timothée"}, {"2ti", "2 Timothée"}, {"tit", "Tite"}, {"phm", "Philémon"},
    {"he", "Hébreux"}, {"ja", "Jacques"}, {"1pi", "1 Pierre"}, {"2pi", "2 Pierre"}, {"1jn", "1 Jean"},
    {"2jn", "2 Jean"}, {"3jn", "3 Jean"}, {"jud", "Jude"}, {"ap", "Apocalypse"},
};

}  // namespace

// The last name of a book above is the one a chapter is titled with.
std::string bookTitle(std::size_t book) {
    std::string_view title;
    for (const BookName& name : kNames) {
        if (book < BookCatalogue::kBooks && name.abbreviation == BookCatalogue::kItems[book]) title = name.name;
    }
    return utf8ToCp437(title);
}

namespace {

struct Form {
    std::string text;  // CP437, folded by the accent-blind rule
    std::string_view abbreviation;
};

// Each name folded, and a numbered one also without the space after its
// number; the numbered abbreviations with that space.
std::vector<Form> makeForms() {
    std::vector<Form> forms;
    const auto add = [&](std::string text, std::string_view abbreviation) {
        forms.push_back({folded(text, WordMatch::AccentBlind), abbreviation});
        if (text.size() > 2 && text[0] >= '1' && text[0] <= '3' && text[1] == ' ') {
            forms.push_back({folded(text.erase(1, 1), WordMatch::AccentBlind), abbreviation});
        }
    };
    for (const BookName& book : kNames) add(utf8ToCp437(book.name), book.abbreviation);
    // The usual abbreviations, a numbered one with and without its blank.
    for (const UsualAbbreviation& usual : kUsualAbbreviations) {
        std::string printed = utf8ToCp437(usual.printed);
        if (printed[0] >= '1' && printed[0] <= '3') printed.insert(1, 1, ' ');
        add(std::move(printed), usual.item);
    }
    for (std::size_t i = 0; i < BookCatalogue::kBooks; ++i) {
        const std::string_view item = BookCatalogue::kItems[i];
        if (item[0] >= '1' && item[0] <= '3') forms.push_back({std::string(1, item[0]) + " " + std::string(item.substr(1)), item});
    }
    return forms;
}

}  // namespace

std::optional<BookNameAtStart> bookNameAtStart(std::string_view refQuery) {
    static const std::vector<Form> forms = makeForms();
    const std::string line = folded(refQuery, WordMatch::AccentBlind);
    std::optional<BookNameAtStart> found;
    for (const Form& form : forms) {
        if (line.size() <= form.text.size() || !line.starts_with(form.text) || line[form.text.size()] != ' ') continue;
        if (!found || form.text.size() > found->length) found = BookNameAtStart{form.abbreviation, form.text.size()};
    }
    return found;
}

}  // namespace lumavers
