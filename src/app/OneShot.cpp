#include "app/OneShot.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "files/TextFile.h"
#include "search/ReferenceParse.h"
#include "search/VerseLookup.h"
#include "screens/ShellScreens.h"
#include "search/FormTable.h"
#include "search/Query.h"
#include "search/ScopeScan.h"
#include "text/CaseRules.h"
#include "text/Cp437.h"
#include "text/NumberedError.h"
#include "textstore/BookCatalogue.h"
#include "textstore/BookFiles.h"
#include "textstore/VerseLine.h"
#include "textstore/Version.h"

namespace lumavers {

namespace {

// Output goes out in blocks of this size, and at the end.
constexpr std::size_t kOutputBlock = 64 * 1024;

// The error TextFiles raises for a file missing when it is opened to read.
constexpr int kFileNotFound = 53;

// A verse of a passage as one version has it: its chapter and verse, and its
// lines (display lines), those after the first without numbers of their own.
struct PassageVerse {
    std::optional<VerseRule::Number> number;
    std::vector<std::string> lines;
};

// "RO 1.17": a verse's book in capitals and the chapter.verse its line behind
// the tag begins with, as the verse's display line writes them.
std::string referenceOf(std::string_view book, std::string_view line) {
    return upperCase(book) + " " + std::string(line.substr(0, line.find_first_of(" \t")));
}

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
    Version version;
    std::optional<Version> beside;  // --bible s,d: the version each verse is printed in after the first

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

    // The references typed for option, lower-cased, the blanks before them
    // dropped (they are no part of a reference here); nothing when they
    // cannot be read or understood, the error said.
    std::optional<std::string> references(std::string_view option, const std::string& typed, ReferenceList& list);

    void print(std::string_view displayLine) {
        shell.append(out.text(), displayLine);
        out.text() += '\n';
        out.flushIfFull();
    }

    // The message of a numbered error and its file, on err.
    void tellError(const NumberedError& error) {
        std::string message(errorExplanation(error.number));
        if (!error.file.empty()) message += " (" + utf8ToCp437(error.file) + ")";
        tell(message);
    }

    // The verses of passage that version has by rule, into verses; false when
    // the version has no such book (its file is missing), why kept in missing.
    bool readPassage(const Version& from, const Passage& passage, const VerseRule& rule,
                     std::vector<PassageVerse>& verses, std::optional<NumberedError>& missing);
    // A verse in one version: its lines, each opened by the version's letter.
    void printIn(const Version& in, const PassageVerse& verse);
    // The verse of the other version that in lacks: its reference and a dash.
    void printLacking(const Version& in, std::string_view book, const PassageVerse& other);

    int verse();
    int versePair();
    int search();
};

// What a reference the one-shot mode cannot read lacks, and how to write it:
// said without the screen's words (no key to press, nothing "à gauche").
std::string referenceProblem(const ReferenceList& list) {
    std::string line("« "_cp437);
    std::string shown = list.failedText;
    shown.erase(0, std::min(shown.find_first_not_of(' '), shown.size()));
    line += shown;
    line += " » : "_cp437;
    switch (list.failure) {
    case ReferenceFailure::NoSpace:
        line += shown.empty() ? "aucune référence" : "il manque le chapitre";
        break;
    case ReferenceFailure::EmptyAbbreviation: line += "il manque le livre"; break;
    case ReferenceFailure::AbbreviationNotFound: line += "livre inconnu"; break;
    case ReferenceFailure::BadChapter: line += "il manque le chapitre après le livre"_cp437; break;
    case ReferenceFailure::None: break;
    }
    line += " ; exemple : jn 3.16, Rm 8.28";
    return line;
}

std::optional<std::string> Run::references(std::string_view option, const std::string& typed, ReferenceList& list) {
    const std::optional<std::string> read = argument(option, typed);
    if (!read) return std::nullopt;
    std::string text = lowerCase(*read);
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    BookCatalogue catalogue;
    list = parseReferences(text, catalogue, true);
    if (list.failure != ReferenceFailure::None) {
        tell(referenceProblem(list));
        return std::nullopt;
    }
    return text;
}

// The lookup of the reference screen, with the passages of the one-shot
// mode (VerseLookup.h): each verse of each reference in order, a line each.
int Run::verse() {
    ReferenceList list;
    if (!references("--verset", request.reference, list)) return 2;
    bool printed = false;
    std::string line;
    for (const Passage& passage : list.passages) {
        openBook(files, version, passage.book);
        if (!readToVerse(files, line, passage.rule) || passage.rule.beyondEnd(line)) {
            files.close(kBookChannel);
            out.flush();  // the verses before it come first
            tell(verseMissingMessage());
            continue;
        }
        for (;;) {
            toDisplayLine(line, passage.book);
            print(line);
            printed = true;
            readBookLine(files, line);
            if (line == "eof" || !passage.rule.goesOn(line)) break;
        }
        files.close(kBookChannel);
    }
    out.flush();
    return printed ? 0 : 1;
}

bool Run::readPassage(const Version& from, const Passage& passage, const VerseRule& rule,
                      std::vector<PassageVerse>& verses, std::optional<NumberedError>& missing) {
    verses.clear();
    try {
        openBook(files, from, passage.book);
    } catch (const NumberedError& error) {
        if (error.number != kFileNotFound) throw;
        missing = error;
        return false;
    }
    std::string line;
    if (readToVerse(files, line, rule) && !rule.beyondEnd(line)) {
        for (;;) {
            const std::optional<VerseRule::Number> number = verseNumber(line);
            if (number || verses.empty()) verses.push_back(PassageVerse{number, {}});
            toDisplayLine(line, passage.book);
            verses.back().lines.push_back(line);
            readBookLine(files, line);
            if (line == "eof" || !rule.goesOn(line)) break;
        }
    }
    files.close(kBookChannel);
    return true;
}

void Run::printIn(const Version& in, const PassageVerse& verse) {
    for (const std::string& line : verse.lines) {
        // "-JN 3.16 ..." becomes "s-JN 3.16 ...": the version's prefix, then the book.
        std::string shown(in.prefix());
        shown.append(line, 1);
        print(shown);
    }
}

void Run::printLacking(const Version& in, std::string_view book, const PassageVerse& other) {
    // The chapter.verse as the other version writes it, behind "-JN ".
    print(std::string(in.prefix()) + referenceOf(book, std::string_view(other.lines.front()).substr(book.size() + 2)) +
          " -");
}

// Each passage in both versions, verse by verse: the verses of the first
// version and of the other, paired by their chapter.verse, the first
// version's line first; a verse one of them lacks is its reference and a
// dash. One verse (the screen's rule, which could stop at 3.10 for 3.1) is
// looked for in the other version by the number the first version found. A
// book one version lacks is said, and its verses are lacking; a book both
// lack, or a passage neither has, is what --verset says of it.
int Run::versePair() {
    ReferenceList list;
    if (!references("--verset", request.reference, list)) return 2;
    bool printed = false;
    std::vector<PassageVerse> first, second;
    for (const Passage& passage : list.passages) {
        std::optional<NumberedError> firstMissing, secondMissing;
        const bool firstBook = readPassage(version, passage, passage.rule, first, firstMissing);
        VerseRule besideRule = passage.rule;
        if (!passage.rule.manyLines() && !first.empty() && first.front().number) {
            besideRule = VerseRule::range(*first.front().number, *first.front().number);
        }
        const bool secondBook = readPassage(*beside, passage, besideRule, second, secondMissing);
        if (!firstBook && !secondBook) throw *firstMissing;
        out.flush();  // the verses before come first
        if (!firstBook) tellError(*firstMissing);
        if (!secondBook) tellError(*secondMissing);
        if (first.empty() && second.empty()) {
            tell(verseMissingMessage());
            continue;
        }
        std::size_t i = 0, j = 0;
        while (i < first.size() || j < second.size()) {
            const bool both = i < first.size() && j < second.size();
            if (both && first[i].number == second[j].number) {
                printIn(version, first[i++]);
                printIn(*beside, second[j++]);
            } else if (j == second.size() || (both && first[i].number < second[j].number)) {
                printIn(version, first[i]);
                printLacking(*beside, passage.book, first[i++]);
            } else {
                printLacking(version, passage.book, second[j]);
                printIn(*beside, second[j++]);
            }
        }
        printed = true;
    }
    out.flush();
    return printed ? 0 : 1;
}

// Prints each verse found as it is found (or its reference alone), or only
// counts them.
class ShellSink : public ScanSink {
public:
    ShellSink(Run& run, bool countOnly, bool referencesOnly)
        : run_(run), countOnly_(countOnly), referencesOnly_(referencesOnly) {}
    Next verse(const ScannedVerse& verse) override {
        ++count;
        if (referencesOnly_) {
            run_.print(referenceOf(BookCatalogue::kItems[verse.book], verse.line));
        } else if (!countOnly_) {
            run_.print(verse.line);
        }
        return Next::Go;
    }
    long count = 0;

private:
    Run& run_;
    const bool countOnly_, referencesOnly_;
};

// The scan of the screens over the books of the scope, in catalogue order;
// one line finder for the whole search, and a count makes no display line.
int Run::search() {
    const std::optional<std::string> words = argument("--cherche", request.words);
    const std::optional<std::string> scopeTyped = words ? argument("--dans", request.scope) : std::nullopt;
    if (!scopeTyped) return 2;
    const std::string typed = lowerCase(*words);
    ParsedQuery parsed = parseQuery(typed, request.match == WordMatch::AccentBlind);
    if (!parsed.refusal.empty()) {
        tell(parsed.refusal);
        return 2;
    }
    std::optional<Query>& query = parsed.query;
    if (typed.find_first_not_of(' ') == std::string::npos || !query) {
        tell("--cherche attend un mot, ou deux mots séparés par une virgule."_cp437);
        return 2;
    }
    const std::optional<BookRange> scope = findScope(lowerCase(*scopeTyped));
    if (!scope) {
        tell(scopeNotFoundMessage());
        return 2;
    }
    const FormsFilled forms = fillForms(*query, version);
    if (!forms.refusal.empty()) {
        tell(forms.refusal);
        return 2;
    }
    ShellSink sink(*this, request.countOnly, request.referencesOnly);
    ScopeScan scan(files, version, *query);
    ScanPlace place = ScanPlace::startOf(*scope);
    std::string display;
    scan.run(*scope, place, sink, request.countOnly || request.referencesOnly ? nullptr : &display);
    if (request.countOnly) {
        out.text() += std::to_string(sink.count);
        out.text() += '\n';
    }
    out.flush();
    if (sink.count == 0) tell(notFoundLine(query->label, scope->title));
    for (const std::string& note : forms.notes) tell(note);
    return sink.count > 0 ? 0 : 1;
}

}  // namespace

std::optional<std::string> readStartReference(const CommandLineRequest& request, const ShellText& shell, std::FILE* err) {
    Run run{.request = request, .shell = shell, .err = err, .out = Output(nullptr), .files = {}, .version = {},
            .beside = {}};
    ReferenceList list;
    return run.references("RÉFÉRENCE", request.startReference, list);
}

int runOneShot(const CommandLineRequest& request, const std::vector<std::string>& bookSearch, const ShellText& shell,
               std::FILE* out, std::FILE* err) {
    Run run{.request = request, .shell = shell, .err = err, .out = Output(out), .files = {}, .version = {},
            .beside = {}};
    try {
        // Only the folder: nothing printed names the version.
        const VersionId id = versionOfLetter(request.version).value_or(VersionId::First);
        run.version = Version{id, {}, findBookFolder(versionPrefix(id), bookSearch)};
        const std::optional<VersionId> beside = versionOfLetter(request.besideVersion);
        if (request.mode == CommandLineRequest::Mode::Verse && beside) {
            // Found as the first is: its own folder, in the same order.
            run.beside = Version{*beside, {}, findBookFolder(versionPrefix(*beside), bookSearch)};
            return run.versePair();
        }
        return request.mode == CommandLineRequest::Mode::Verse ? run.verse() : run.search();
    } catch (const NumberedError& error) {
        run.files.closeAll();
        try {
            run.out.flush();
        } catch (const WriteFailed&) {
        }
        run.tellError(error);
        return 3;
    } catch (const WriteFailed& failed) {
        std::fprintf(err, "lumavers : écriture impossible sur la sortie standard : %s\n", std::strerror(failed.error));
        return 3;
    }
}

}  // namespace lumavers
