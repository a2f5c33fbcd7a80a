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

    int verse();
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

// Prints each verse found as it is found, or only counts them.
class ShellSink : public ScanSink {
public:
    ShellSink(Run& run, bool countOnly) : run_(run), countOnly_(countOnly) {}
    Next verse(const ScannedVerse& verse) override {
        ++count;
        if (!countOnly_) run_.print(verse.line);
        return Next::Go;
    }
    long count = 0;

private:
    Run& run_;
    const bool countOnly_;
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
    ShellSink sink(*this, request.countOnly);
    ScopeScan scan(files, version, *query);
    ScanPlace place = ScanPlace::startOf(*scope);
    std::string display;
    scan.run(*scope, place, sink, request.countOnly ? nullptr : &display);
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
    Run run{.request = request, .shell = shell, .err = err, .out = Output(nullptr), .files = {}, .version = {}};
    ReferenceList list;
    return run.references("RÉFÉRENCE", request.startReference, list);
}

int runOneShot(const CommandLineRequest& request, const std::vector<std::string>& bookSearch, const ShellText& shell,
               std::FILE* out, std::FILE* err) {
    Run run{.request = request, .shell = shell, .err = err, .out = Output(out), .files = {}, .version = {}};
    try {
        // Only the folder: nothing printed names the version.
        const VersionId id = versionOfLetter(request.version).value_or(VersionId::First);
        run.version = Version{id, {}, findBookFolder(versionPrefix(id), bookSearch)};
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
