/*
 * Turns the command line into a Request and writes a Bible already held in memory as the book
 * files of one version. The usual path is parseCommand, then a reader of the source that fills a
 * Bible and a SourceLabel, then writeVersion. writeVersion settles the folder and the version's
 * name, builds the bytes of the 66 books and of the version file in memory, hands them to
 * VersionSwap in one call, then makes the form table and prints the summary. Problems go to err
 * with exit code 2 for a wrong command line and 1 for an import that cannot be done.
 */
#include "import/ImportCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <set>

#include "import/OsisText.h"
#include "import/PlainText.h"
#include "import/VersionSwap.h"
#include "lumavers/Version.h"
#include "search/FormTable.h"
#include "text/CaseRules.h"
#include "text/Cp437.h"
#include "textstore/BookCatalogue.h"
#include "textstore/BookFiles.h"
#include "textstore/Version.h"

namespace lumavers::import {

namespace {

namespace fs = std::filesystem;

// The version's name is shown on one line of the screen.
constexpr std::size_t kNameWidth = 80;

int usageError(std::ostream& err, std::string_view message) {
    err << "lumavers-import : " << message << "\n"
        << "Tapez « lumavers-import --help » pour l'aide.\n";
    return 2;
}

// "aucun", or how many books and which: "2 (Tob, Jdt)".
std::string counted(const std::vector<std::string>& items) {
    if (items.empty()) return "aucun";
    std::string out = std::to_string(items.size()) + " (";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i > 0 ? ", " : "") + items[i];
    return out + ")";
}

// name cut to one screen line: at the last blank that keeps it within the
// line, else at the line's width.
std::string oneLine(const std::string& name) {
    // Counts characters, while cut and lastBlank are byte offsets into name, as substr needs.
    std::size_t characters = 0;
    std::size_t cut = std::string::npos;
    std::size_t lastBlank = std::string::npos;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Skips the continuation bytes of UTF-8 (10xxxxxx): "é" counts once, and a cut always
        // falls on the first byte of a character.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
        // Reached only at the start of an 81st character, so a name of exactly 80 is returned
        // whole.
        if (characters == kNameWidth) {
            cut = i;
            break;
        }
        if (name[i] == ' ') lastBlank = i;
        ++characters;
    }
    if (cut == std::string::npos) return name;
    // A blank just after the 80th character means that the last word fits entirely.
    if (name[cut] == ' ') return name.substr(0, cut);
    // A blank in the first half would lose too much of the name. In a name of plain ASCII, cut is
    // 80: a last blank at 72 gives 72 bytes, but one at 30 is passed over and the word is cut at
    // 80.
    return name.substr(0, lastBlank != std::string::npos && lastBlank > cut / 2 ? lastBlank : cut);
}

// Without --force: which files of the version the folder holds already.
[[nodiscard]] std::string versionPresent(const Request& request) {
    if (request.force) return {};
    std::error_code ec;
    std::vector<std::string> present;
    for (std::size_t b = 0; b < BookCatalogue::kBooks; ++b) {
        const std::string file = bookFileName(request.prefix, BookCatalogue::kItems[b]);
        // With ec given, exists does not throw: a file whose state cannot be read counts as
        // absent.
        if (fs::exists(request.folder / file, ec)) present.push_back(file);
    }
    const std::string versionFile = versionFileName(request.prefix);
    if (fs::exists(request.folder / versionFile, ec)) present.push_back(versionFile);
    if (present.empty()) return {};
    // The file named is the first in catalogue order; the version file, added last, is named only
    // when it is the only one there.
    return "le dossier « " + visibleInMessage(request.folder.string()) + " » contient déjà " +
           (present.size() == 1 ? "le fichier " : std::to_string(present.size()) + " fichiers de la version, dont ") +
           present.front() + ".\nAjoutez --force pour les remplacer.";
}

// Verses the summary names: how many, and the first few.
class Named {
public:
    void add(const std::string& where) {
        // Past kNamed the place is dropped but still counted, so a very faulty source does not
        // swell the summary.
        if (++count_ <= Bible::kNamed) first_.push_back(where);
    }
    // The count, when more were met than were added.
    void count(std::size_t n) { count_ = std::max(count_, n); }
    // The summary line "  what : N (ge 1.1, …)", when there is any.
    void print(std::ostream& out, std::string_view what) const {
        if (count_ == 0) return;
        out << "  " << what << " : " << count_ << " (";
        for (std::size_t i = 0; i < first_.size(); ++i) out << (i > 0 ? ", " : "") << first_[i];
        // The ellipsis shows that count_ exceeds the places kept, whether add dropped some or
        // count gave a larger total.
        out << (count_ > first_.size() ? ", …" : "") << ")\n";
    }

private:
    // Never less than the size of first_, which itself never exceeds Bible::kNamed.
    std::size_t count_ = 0;
    std::vector<std::string> first_;
};

}  // namespace

void printUsage(std::ostream& out) {
    out << "Usage : lumavers-import SOURCE PRÉFIXE [DOSSIER] [--force] [--nom NOM]\n"
           "        lumavers-import --list\n"
           "\n"
           "Écrit les 66 livres d'une Bible pour Lumavers : ceux de la version PRÉFIXE\n"
           "(s- ou d-) dans DOSSIER (le dossier courant par défaut), et le nom de la\n"
           "version dans PRÉFIXEversion.txt. SOURCE est :\n"
           "  - un fichier USFM, ou un dossier de fichiers USFM (un livre par fichier) ;\n"
           "  - un fichier OSIS ou Zefania (XML) ;\n"
           "  - ou le nom d'un module biblique SWORD installé, ou son abréviation (KJV),\n"
           "    en majuscules ou en minuscules.\n"
           "Le format d'un fichier se reconnaît à son contenu.\n"
           "\n"
           "  --list      affiche les modules bibliques SWORD installés\n"
           "  --force     remplace les livres de ce préfixe déjà présents\n"
           "  --nom NOM   le nom de la version (sinon celui que donne la source)\n"
           "  --help      affiche cette aide\n"
           "  --version   affiche la version\n";
}

int failure(std::ostream& err, std::string_view message) {
    err << "lumavers-import : " << message << "\n";
    return 1;
}

std::optional<int> parseCommand(const std::vector<std::string>& args, Request& request, std::ostream& out,
                                std::ostream& err) {
    std::vector<std::string> operands;
    bool named = false;
    // By index, since --nom takes the argument after it as its value.
    for (std::size_t a = 0; a < args.size(); ++a) {
        const std::string& arg = args[a];
        // Answers at once: what follows is not read, but a mistake before it has already returned
        // 2.
        if (arg == "--help" || arg == "-h") {
            printUsage(out);
            return 0;
        }
        if (arg == "--version") {
            out << "lumavers-import " << kVersion << "\n";
            return 0;
        }
        if (arg == "--list" || arg == "-l") {
            request.list = true;
        } else if (arg == "--force" || arg == "-f") {
            request.force = true;
        } else if (arg == "--nom" || arg.starts_with("--nom=")) {
            std::string value;
            if (arg == "--nom") {
                if (a + 1 == args.size()) return usageError(err, "--nom demande un nom.");
                // Taken as it is, even with a leading dash: "--nom --force" names the version
                // "--force" and does not set force.
                value = args[++a];
            } else {
                // 6 is the length of "--nom=".
                value = arg.substr(6);
            }
            if (utf8CutAtEnd(value) != 0) return usageError(err, "le nom donné à --nom n'est pas en UTF-8.");
            request.name = oneLine(tidyText(value));
            // Catches "--nom=" and a value of which tidyText leaves nothing. An empty request.name
            // must keep meaning "not given", for writeVersion then looks for a name elsewhere.
            if (request.name.empty()) return usageError(err, "--nom demande un nom.");
            named = true;
        } else if (arg.starts_with("-") && arg.size() > 1) {
            // A lone "-" goes on as an operand. No argument ends the options, so a path that
            // starts with a dash has to be given as "./-name".
            return usageError(err, "option inconnue « " + arg + " ».");
        } else {
            operands.push_back(arg);
        }
    }
    // Checked after the loop, so that the order of the arguments does not matter: "--force --list"
    // is refused like "--list --force".
    if (request.list) {
        if (!operands.empty() || request.force || named) return usageError(err, "--list ne prend pas d'autre argument.");
        return std::nullopt;
    }
    if (operands.size() < 2 || operands.size() > 3) {
        return usageError(err, "indiquez une source (fichier, dossier ou module), un préfixe (s- ou d-) et, si vous "
                               "voulez, un dossier.");
    }
    request.source = operands[0];
    // "S-" is accepted as "s-"; from here on the prefix is in lower case, as the file names and
    // writeFormTable take it.
    request.prefix = lowerCase(operands[1]);
    if (request.prefix != "s-" && request.prefix != "d-") {
        return usageError(err, "préfixe « " + operands[1] + " » inconnu : il faut s- ou d-.");
    }
    if (operands.size() == 3) request.folder = operands[2];
    return std::nullopt;
}

namespace {

// The table of the forms of the words of the books just written (~aimer,
// FormTable.h), beside them, when the French dictionary is there; without
// it, none: the program makes one in the user's cache when it needs it.
void writeFormTable(const Request& request) {
    // The version's letter is the prefix without its dash: "s" for "s-".
    const std::optional<VersionId> id = versionOfLetter(request.prefix.substr(0, 1));
    if (!id) return;
    const Version version{*id, {}, BookFolder{request.folder.string() + "/", FileGuard::None}};
    if (const std::unique_ptr<Stemmer> stemmer = Stemmer::open()) FormTable::make(version, *stemmer).writeBeside(version);
}

}  // namespace

int writeVersion(const Bible& bible, const Request& request, const SourceLabel& label,
                 std::string_view fallbackName, std::ostream& out, std::ostream& err) {
    if (bible.verseCount() == 0) {
        return failure(err, "la source « " + visibleInMessage(request.source) + " » ne donne aucun verset : rien n'a été écrit.");
    }
    std::error_code ec;
    fs::create_directories(request.folder, ec);
    // The error of create_directories is not looked at: this test decides, and also refuses a
    // plain file that bears the folder's name.
    if (!fs::is_directory(request.folder, ec)) {
        return failure(err, "impossible de créer le dossier « " + visibleInMessage(request.folder.string()) + " ».");
    }
    // Creating or renaming an entry in a folder takes both the right to write and the right to
    // pass through it.
    if (::access(request.folder.c_str(), W_OK | X_OK) != 0) {
        return failure(err, "impossible d'écrire dans le dossier « " + visibleInMessage(request.folder.string()) + " » (" +
                                std::strerror(errno) + ").");
    }
    // Lives until the function returns, so it spans the look at the files present, their
    // replacement and the making of the form table.
    VersionSwap swap;
    if (const std::string problem = swap.open(request.folder, request.prefix); !problem.empty()) {
        return failure(err, problem);
    }
    if (const std::string problem = versionPresent(request); !problem.empty()) return failure(err, problem);

    std::string name = request.name;
    if (name.empty()) name = oneLine(tidyText(bible.title));
    // The name from --nom was tidied and cut by parseCommand; the two others are here, and each is
    // tried only if the one before came out empty.
    if (name.empty()) name = oneLine(tidyText(fallbackName));

    std::size_t replaced = 0;
    std::vector<std::string> missing;
    // Verses whose number does not follow the one before (a source's typo:
    // "\\v 11 5" for 115), and those whose number the book already has:
    // written as they are, where the source puts them, and named.
    Named disordered;
    Named repeated;
    std::vector<std::pair<std::string, std::string>> files;
    files.reserve(BookCatalogue::kBooks + 1);
    for (std::size_t b = 0; b < BookCatalogue::kBooks; ++b) {
        std::string bytes;
        // Made anew for each book, as is previous: the same chapter and verse in two books is no
        // repeat.
        std::set<std::pair<int, int>> seen;
        const Verse* previous = nullptr;
        for (const Verse& v : bible.books[b]) {
            const auto where = [&] {
                return std::string(BookCatalogue::kItems[b]) + " " + std::to_string(v.chapter) + "." +
                       std::to_string(v.verse);
            };
            // A repeat is named as such only, never also as out of order. For 1.1, 1.2, 1.5, 1.3,
            // 1.4, 1.5, the verse 1.3 is disordered, 1.4 is not since it follows 1.3, and the last
            // 1.5 is repeated. The gap from 1.2 to 1.5 is not reported.
            if (!seen.insert({v.chapter, v.verse}).second) {
                repeated.add(where());
            } else if (previous != nullptr && (v.chapter < previous->chapter ||
                                               (v.chapter == previous->chapter && v.verse <= previous->verse))) {
                disordered.add(where());
            }
            // Moves on even after a misplaced verse, so that one wrong number does not make the
            // whole run after it disordered.
            previous = &v;
            bytes += std::to_string(v.chapter);
            bytes += '.';
            bytes += std::to_string(v.verse);
            bytes += "    ";
            bytes += toCp437Text(v.text, replaced);
            bytes += "\r\n";
        }
        // Written for an empty book too: its file then holds this line alone.
        bytes += "eof\r\n";
        if (bible.books[b].empty()) missing.emplace_back(BookCatalogue::kItems[b]);
        files.emplace_back(bookFileName(request.prefix, BookCatalogue::kItems[b]), std::move(bytes));
    }
    Named misnumbered;
    for (const std::string& where : bible.misnumberedFirst) misnumbered.add(where);
    // The Bible keeps only the first places but the full total: with two places and a total of 9,
    // the line reads "9 (…, …, …)".
    misnumbered.count(bible.misnumbered);
    // Kept apart from replaced, so the summary's figure covers the text of the verses and not the
    // name.
    std::size_t unused = 0;
    files.emplace_back(versionFileName(request.prefix), toCp437Text(name, unused) + "\r\n");
    // The table of the books replaced goes first: stopped on the way, the
    // import leaves none rather than one of other books.
    fs::remove(request.folder / (request.prefix + "formes.txt"), ec);
    // Up to here the new books exist only in memory; a problem returned here ends the import
    // before any form table or summary.
    if (const std::string problem = swap.replace(files); !problem.empty()) return failure(err, problem);
    // Has to follow the replacement, since the table is drawn from the books in the folder. It
    // returns nothing: the exit code does not depend on it.
    writeFormTable(request);

    // These lines are printed even when their count is zero; those after them appear only when
    // there is something to name.
    out << "lumavers-import : « " << name << " » (" << label.what << ") écrit dans « " << request.folder.string()
        << " », préfixe " << request.prefix << ".\n"
        << "  versets écrits : " << bible.verseCount() << "\n"
        << "  versets vides : " << bible.empty << "\n"
        << "  versets liés au précédent (écrits une fois) : " << bible.linked << "\n"
        << "  livres absents " << label.missing << " (fichier vide) : " << counted(missing) << "\n"
        << "  livres hors des 66, ignorés : " << counted(bible.extra) << "\n"
        << "  caractères remplacés par « ? » : " << replaced << "\n";
    disordered.print(out, "versets dont le numéro ne suit pas celui d'avant, écrits tels quels");
    repeated.print(out, "versets dont le numéro est déjà pris dans le livre, écrits tels quels");
    misnumbered.print(out, "versets au numéro inutilisable, texte joint au verset voisin");
    if (!bible.afterEnd.empty()) {
        out << "  octets après la fin du document XML, laissés de côté : " << counted(bible.afterEnd) << "\n";
    }
    if (!label.leftAside.empty()) {
        out << "  fichiers du dossier laissés de côté : " << counted(label.leftAside) << "\n";
    }
    return 0;
}

}  // namespace lumavers::import
