#include "app/OneShot.h"

#include <langinfo.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cwchar>
#include <optional>
#include <utility>

#include "files/TextFile.h"
#include "reference/ReferenceParse.h"
#include "screens/ShellScreens.h"
#include "text/CaseRules.h"
#include "text/Cp437.h"
#include "text/NumberedError.h"
#include "textstore/BookCatalogue.h"
#include "textstore/BookFiles.h"
#include "textstore/VerseLine.h"
#include "textstore/VersionNames.h"
#include "textstore/WordMatch.h"
#include "wordsearch/LineScan.h"
#include "wordsearch/VerseMatch.h"
#include "wordsearch/WordQuery.h"

namespace lumavers {

namespace {

bool codesetIs(std::initializer_list<const char*> names) {
    const char* codeset = nl_langinfo(CODESET);
    for (const char* name : names) {
        if (codeset == nullptr || std::strcmp(codeset, name) == 0) return true;
    }
    return false;
}

// Output goes out in blocks of this size, and at the end.
constexpr std::size_t kOutputBlock = 64 * 1024;

// A write to out failed: its errno.
struct WriteFailed {
    int error;
};

class Output {
public:
    explicit Output(std::FILE* out) : out_(out) { text_.reserve(kOutputBlock + 4096); }
    std::string& text() { return text_; }
    void flushIfFull() {
        if (text_.size() >= kOutputBlock) flush();
    }
    void flush() {
        if (!text_.empty() && std::fwrite(text_.data(), 1, text_.size(), out_) != text_.size()) throw WriteFailed{errno};
        text_.clear();
        if (std::fflush(out_) != 0) throw WriteFailed{errno};
    }

private:
    std::FILE* out_;
    std::string text_;
};

struct Run {
    const CommandLineRequest& request;
    const ShellText& shell;
    std::FILE* err;
    Output out;
    TextFiles files;
    BookFolder folder;
    std::string prefix;

    // "lumavers : " and a CP437 message without its leading blanks, on err.
    void tell(std::string_view cp437) {
        const std::size_t start = cp437.find_first_not_of(' ');
        std::string line = "lumavers : ";
        shell.append(line, start == std::string_view::npos ? "" : cp437.substr(start));
        line += '\n';
        std::fputs(line.c_str(), err);
    }

    // The value of option in CP437; nothing when it cannot be read, the usage
    // error said.
    std::optional<std::string> argument(std::string_view option, const std::string& typed) {
        ShellText::Unreadable why;
        std::optional<std::string> text = shell.argument(typed, why);
        if (text) return text;
        char number[16];
        std::string line = "lumavers : " + std::string(option) + " : ";
        if (why.character.empty()) {
            std::snprintf(number, sizeof number, "0x%02X", static_cast<unsigned char>(typed[why.at]));
            shell.append(line, "l'octet "_cp437);
            line += number;
            shell.append(line, " n'est pas un caractère en "_cp437);
            line += shell.encoding();
            shell.append(line, ", l'encodage de la locale (LANG, LC_ALL)."_cp437);
        } else {
            std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(why.code));
            shell.append(line, "le caractère « "_cp437);
            line += why.character;
            shell.append(line, " » ("_cp437);
            line += number;
            shell.append(line, ") n'est pas en code page 437, le jeu de caractères des livres."_cp437);
        }
        line += '\n';
        std::fputs(line.c_str(), err);
        return std::nullopt;
    }

    void openBook(std::string_view book) {
        lumavers::openBook(files, folder, prefix, book);
    }

    void print(std::string_view displayLine) {
        shell.append(out.text(), displayLine);
        out.text() += '\n';
        out.flushIfFull();
    }

    int verse();
    int search();
};

// The chapter and verse numbers a book line begins with ("3.16    Car"), or
// nothing.
std::optional<std::pair<long, long>> verseNumber(std::string_view line) {
    const auto number = [&](std::size_t& at) -> std::optional<long> {
        long n = 0;
        const std::size_t start = at;
        while (at < line.size() && line[at] >= '0' && line[at] <= '9' && at - start < 9) n = n * 10 + (line[at++] - '0');
        if (at == start) return std::nullopt;
        return n;
    };
    std::size_t at = 0;
    const std::optional<long> chapter = number(at);
    if (!chapter) return std::nullopt;
    if (at >= line.size() || line[at] != '.') return std::pair<long, long>{*chapter, 0};
    ++at;
    const std::optional<long> verse = number(at);
    return std::pair<long, long>{*chapter, verse.value_or(0)};
}

// The lookup of the reference screen (the first line that begins with the
// verse text typed), for a chapter alone the lines of that chapter. A range
// prints the verses whose numbers lie in it, from its first verse to its
// last: the prefix rule of the screen would start "3.1-3" at 3.10, or skip the
// 3.2 of a book without 3.1. A range written backwards ("3.18-16") is its
// first verse alone.
int Run::verse() {
    BookCatalogue catalogue;
    const std::optional<std::string> typed = argument("--verset", request.reference);
    if (!typed) return 2;
    const ParsedReference parsed = parseReference(lowerCase(*typed), catalogue);
    if (parsed.failure != ReferenceFailure::None) {
        tell(referenceFailureMessage(parsed.failure));
        return 2;
    }
    const std::string_view ref = parsed.verseRef;
    const bool chapterAlone = ref.find_first_not_of("0123456789") == std::string_view::npos;
    using Number = std::pair<long, long>;
    std::optional<Number> first, last;
    if (!parsed.rangeEnd.empty()) {
        first = verseNumber(ref);
        last = std::max(*first, verseNumber(parsed.rangeEnd).value_or(*first));
    }
    const long chapter = chapterAlone ? verseNumber(ref)->first : 0;
    // Where the output starts.
    const auto starts = [&](const std::string& line) {
        if (!chapterAlone && !first) return line.starts_with(ref);
        const std::optional<Number> number = verseNumber(line);
        return number && (chapterAlone ? number->first == chapter : *number >= *first);
    };
    openBook(parsed.bookAbbrev);
    std::string line;
    do {
        readBookLine(files, line);
    } while (!starts(line) && line != "eof");
    // A range whose first verse found lies past its end has none in the book.
    if (line == "eof" || (first && *verseNumber(line) > *last)) {
        tell(verseMissingMessage());
        return 1;
    }
    for (;;) {
        toDisplayLine(line, parsed.bookAbbrev);
        print(line);
        if (!chapterAlone && !first) break;
        readBookLine(files, line);
        if (line == "eof") break;
        const std::optional<Number> number = verseNumber(line);
        if (chapterAlone ? number && number->first != chapter : number && *number > *last) break;
    }
    files.close(kBookChannel);
    out.flush();
    return 0;
}

// The scan of the screens over the books of the scope, in catalogue order;
// each verse found is printed as it is found.
int Run::search() {
    const std::optional<std::string> words = argument("--cherche", request.words);
    const std::optional<std::string> scopeTyped = words ? argument("--dans", request.scope) : std::nullopt;
    if (!scopeTyped) return 2;
    const std::string typed = lowerCase(*words);
    WordQuery query = splitQuery(typed);
    if (typed.find_first_not_of(' ') == std::string::npos || query.word1.empty()) {
        tell("--cherche attend un mot, ou deux mots séparés par une virgule."_cp437);
        return 2;
    }
    const std::string scope = lowerCase(*scopeTyped);
    std::size_t first = 0, end = 0;
    if (const ScopeWord* word = findScopeWord(scope)) {
        first = word->firstBook;
        end = word->lastBook + 1;
    } else {
        for (std::size_t book = 0; book < BookCatalogue::kBooks; ++book) {
            if (BookCatalogue::kItems[book] == scope) first = book, end = book + 1;
        }
    }
    if (end == 0) {
        tell("  Désolé! votre requette n'existe pas. Vérifiez que vous n'avez pas d'erreur."_cp437);
        return 2;
    }
    const std::string word1 = folded(query.word1, request.match);
    const std::string word2 = folded(query.word2, request.match);
    long count = 0;
    std::string line, lowerText;
    for (std::size_t book = first; book < end; ++book) {
        const std::string_view abbreviation = BookCatalogue::kItems[book];
        openBook(abbreviation);
        BookLines lines(files, kBookChannel, word1, request.match, word2);
        for (;;) {
            std::string_view raw;
            if (!lines.next(raw)) continue;
            // The verse display line made at once; the line behind its tag
            // is what is searched.
            const std::string_view read = takeDisplayLine(line, abbreviation, raw);
            if (read == "eof") break;
            if (!findQuery(read, word1, word2, request.match, lowerText)) continue;
            ++count;
            if (request.countOnly) continue;
            print(line);
        }
        files.close(kBookChannel);
    }
    if (request.countOnly) {
        out.text() += std::to_string(count);
        out.text() += '\n';
    }
    out.flush();
    if (count > 0) return 0;
    tell(notFoundLine(query.label, scope));
    return 1;
}

}  // namespace

ShellText ShellText::utf8() {
    ShellText text;
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        text.bytes_[static_cast<std::size_t>(b)] = cp437ToUtf8({&c, 1});
    }
    return text;
}

ShellText ShellText::forLocale() {
    if (codesetIs({"UTF-8", "utf8", "ANSI_X3.4-1968", "ASCII", "US-ASCII"})) return utf8();
    ShellText text;
    text.utf8_ = false;
    text.encoding_ = nl_langinfo(CODESET);
    for (int b = 0; b < 256; ++b) {
        char bytes[MB_LEN_MAX];
        std::mbstate_t state{};
        const std::size_t n = std::wcrtomb(bytes, static_cast<wchar_t>(kCp437ToUnicode[static_cast<std::size_t>(b)]), &state);
        text.bytes_[static_cast<std::size_t>(b)] =
            n == static_cast<std::size_t>(-1) ? std::string(1, kCp437ToAscii[static_cast<std::size_t>(b)])
                                              : std::string(bytes, n);
    }
    return text;
}

void ShellText::append(std::string& out, std::string_view cp437) const {
    while (!cp437.empty()) {
        // Printable ASCII is itself in every encoding the program writes: a
        // run of it goes in one piece.
        const std::size_t run = printableAsciiRun(cp437);
        out.append(cp437.data(), run);
        if (run == cp437.size()) break;
        out += bytes_[static_cast<unsigned char>(cp437[run])];
        cp437.remove_prefix(run + 1);
    }
}

std::string ShellText::shown(std::string_view cp437) const {
    std::string out;
    append(out, cp437);
    return out;
}

std::string ShellText::shownUtf8(std::string_view utf8) const {
    if (!utf8_) return shown(utf8ToCp437(utf8));
    std::string out, cp437;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c = 0;
        const int length = decodeUtf8At(utf8, at, c);
        const std::size_t n = length > 0 ? static_cast<std::size_t>(length) : 1;
        cp437.clear();
        const bool itself = length > 0 && c >= 0xA0 && !(c >= 0x2000 && c <= 0x206F) && c < 0xFFF0 && c != 0xFEFF &&
                            !appendCp437(cp437, c);
        if (itself) out += utf8.substr(at, n);
        else append(out, utf8ToCp437(utf8.substr(at, n)));
        at += n;
    }
    return out;
}

std::optional<std::string> ShellText::argument(std::string_view typed, Unreadable& why) const {
    std::string out;
    std::mbstate_t state{};
    for (std::size_t at = 0; at < typed.size();) {
        std::size_t n = 0;
        char32_t c = 0;
        if (utf8_) {
            const int length = decodeUtf8At(typed, at, c);
            n = length > 0 ? static_cast<std::size_t>(length) : 0;
        } else {
            wchar_t wide = 0;
            n = std::mbrtowc(&wide, typed.data() + at, typed.size() - at, &state);
            if (n > typed.size() - at) n = 0;
            c = static_cast<char32_t>(wide);
        }
        if (n == 0) {
            why = Unreadable{.at = at, .character = {}, .code = 0};
            return std::nullopt;
        }
        if (!appendTypedCp437(out, c)) {
            why = Unreadable{.at = at, .character = std::string(typed.substr(at, n)), .code = c};
            return std::nullopt;
        }
        at += n;
    }
    return out;
}

int runOneShot(const CommandLineRequest& request, const std::vector<std::string>& bookSearch, const ShellText& shell,
               std::FILE* out, std::FILE* err) {
    Run run{.request = request, .shell = shell, .err = err, .out = Output(out), .files = {}, .folder = {}, .prefix = request.version + "-"};
    try {
        run.folder = findBookFolder(run.prefix, bookSearch);
        return request.mode == CommandLineRequest::Mode::Verse ? run.verse() : run.search();
    } catch (const NumberedError& error) {
        run.files.closeAll();
        try {
            run.out.flush();
        } catch (const WriteFailed&) {
        }
        std::string message(errorExplanation(error.number));
        if (!error.file.empty()) message += " (" + utf8ToCp437(error.file) + ")";
        run.tell(message);
        return 3;
    } catch (const WriteFailed& failed) {
        std::fprintf(err, "lumavers : écriture impossible sur la sortie standard : %s\n", std::strerror(failed.error));
        return 3;
    }
}

}  // namespace lumavers
