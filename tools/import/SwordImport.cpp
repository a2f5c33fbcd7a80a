#include "import/SwordImport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string_view>

#include <markupfiltmgr.h>
#include <swlog.h>
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>
#include <versificationmgr.h>

#include "console/Cp437.h"
#include "import/OsisText.h"
#include "lumavers/Version.h"
#include "textstore/BookCatalogue.h"

namespace lumavers::import {

namespace {

namespace fs = std::filesystem;

// The OSIS names of the 66 books, in the order of the book catalogue.
constexpr std::array<std::string_view, BookCatalogue::kBooks> kOsisBooks = {
    "Gen",   "Exod",  "Lev",    "Num",    "Deut", "Josh", "Judg", "Ruth",  "1Sam",  "2Sam", "1Kgs",
    "2Kgs",  "1Chr",  "2Chr",   "Ezra",   "Neh",  "Esth", "Job",  "Ps",    "Prov",  "Eccl", "Song",
    "Isa",   "Jer",   "Lam",    "Ezek",   "Dan",  "Hos",  "Joel", "Amos",  "Obad",  "Jonah", "Mic",
    "Nah",   "Hab",   "Zeph",   "Hag",    "Zech", "Mal",  "Matt", "Mark",  "Luke",  "John", "Acts",
    "Rom",   "1Cor",  "2Cor",   "Gal",    "Eph",  "Phil", "Col",  "1Thess", "2Thess", "1Tim", "2Tim",
    "Titus", "Phlm",  "Heb",    "Jas",    "1Pet", "2Pet", "1John", "2John", "3John", "Jude", "Rev",
};

constexpr std::string_view kBibleType = "Biblical Texts";

void printUsage(std::ostream& out) {
    out << "Usage : lumavers-import MODULE PRÉFIXE [DOSSIER] [--force]\n"
           "        lumavers-import --list\n"
           "\n"
           "Convertit un module biblique SWORD installé en fichiers de livres pour\n"
           "Lumavers : les 66 livres de la version PRÉFIXE (s- ou d-) dans DOSSIER\n"
           "(le dossier courant par défaut), et le nom de la version dans\n"
           "PRÉFIXEversion.txt. MODULE est le nom du module ou son abréviation (KJV),\n"
           "en majuscules ou en minuscules.\n"
           "\n"
           "  --list      affiche les modules bibliques installés\n"
           "  --force     remplace les livres de ce préfixe déjà présents\n"
           "  --help      affiche cette aide\n"
           "  --version   affiche la version\n";
}

int usageError(std::ostream& err, std::string_view message) {
    err << "lumavers-import : " << message << "\n"
        << "Tapez « lumavers-import --help » pour l'aide.\n";
    return 2;
}

int failure(std::ostream& err, std::string_view message) {
    err << "lumavers-import : " << message << "\n";
    return 1;
}

// A .conf value as UTF-8: old modules write their .conf in Latin-1.
std::string confText(const char* value) {
    if (value == nullptr) return {};
    const std::string_view raw(value);
    if (utf8CutAtEnd(raw) == 0) return tidyText(raw);
    std::string utf8;
    for (const char c : raw) appendUtf8(utf8, static_cast<unsigned char>(c));
    return tidyText(utf8);
}

std::string entry(const sword::SWModule& module, const char* key) { return confText(module.getConfigEntry(key)); }

std::string versificationOf(const sword::SWModule& module) {
    const std::string name = entry(module, "Versification");
    return name.empty() ? "KJV" : name;
}

struct ModuleInfo {
    std::string name;
    std::string abbreviation;
    std::string language;
    std::string versification;
    std::string licence;
    std::string description;
};

ModuleInfo infoOf(const sword::SWModule& module) {
    return {confText(module.getName()),        entry(module, "Abbreviation"), entry(module, "Lang"),
            versificationOf(module),           entry(module, "DistributionLicense"),
            confText(module.getDescription())};
}

std::vector<sword::SWModule*> bibles(sword::SWMgr& manager) {
    std::vector<sword::SWModule*> found;
    for (auto it = manager.Modules.begin(); it != manager.Modules.end(); ++it) {
        sword::SWModule* module = it->second;
        if (module != nullptr && kBibleType == module->getType()) found.push_back(module);
    }
    return found;
}

// Code points, for lining up columns of UTF-8 text.
std::size_t width(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

int listModules(sword::SWMgr& manager, std::ostream& out) {
    std::vector<ModuleInfo> rows;
    for (sword::SWModule* module : bibles(manager)) rows.push_back(infoOf(*module));
    if (rows.empty()) {
        out << "Aucun module biblique SWORD n'est installé.\n";
        return 0;
    }
    std::array<std::size_t, 4> widths{};
    const auto columns = [](const ModuleInfo& r) {
        return std::array<std::string_view, 4>{r.name, r.language, r.versification, r.licence};
    };
    for (const auto& r : rows) {
        const auto cells = columns(r);
        for (std::size_t c = 0; c < cells.size(); ++c) widths[c] = std::max(widths[c], width(cells[c]));
    }
    for (const auto& r : rows) {
        const auto cells = columns(r);
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::string_view cell = cells[c].empty() ? "-" : cells[c];
            line += cell;
            line.append(widths[c] + 2 - std::min(widths[c] + 1, width(cell)), ' ');
        }
        line += r.description;
        out << line << "\n";
    }
    return 0;
}

// The module named name or abbreviated so, whatever the case.
sword::SWModule* findModule(sword::SWMgr& manager, std::string_view name) {
    const std::string wanted = lowerCase(name);
    sword::SWModule* byAbbreviation = nullptr;
    for (auto it = manager.Modules.begin(); it != manager.Modules.end(); ++it) {
        sword::SWModule* module = it->second;
        if (module == nullptr) continue;
        if (lowerCase(module->getName()) == wanted) return module;
        const char* abbreviation = module->getConfigEntry("Abbreviation");
        // A Bible goes before a commentary of the same abbreviation.
        if (abbreviation != nullptr && lowerCase(abbreviation) == wanted &&
            (byAbbreviation == nullptr || kBibleType == module->getType())) {
            byAbbreviation = module;
        }
    }
    return byAbbreviation;
}

std::string installedList(sword::SWMgr& manager) {
    std::string list;
    for (sword::SWModule* module : bibles(manager)) {
        if (!list.empty()) list += ", ";
        list += confText(module->getName());
        const std::string abbreviation = entry(*module, "Abbreviation");
        if (!abbreviation.empty() && lowerCase(abbreviation) != lowerCase(module->getName())) {
            list += " (" + abbreviation + ")";
        }
    }
    return list;
}

// A file written beside its final name and renamed onto it: a reader sees the
// old file or the whole new one, never part of it.
class FileWriter {
public:
    explicit FileWriter(fs::path folder) : folder_(std::move(folder)) {}

    // Returns an empty string, or what failed, in French.
    std::string write(const std::string& name, std::string_view bytes) const {
        std::string temp = (folder_ / ".lumavers-import-XXXXXX").string();
        const int fd = ::mkstemp(temp.data());
        if (fd < 0) return "impossible d'écrire dans le dossier « " + folder_.string() + " » (" + std::strerror(errno) + ").";
        bool ok = ::fchmod(fd, static_cast<mode_t>(0666 & ~umask())) == 0;
        for (std::size_t done = 0; ok && done < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) done += static_cast<std::size_t>(n);
        }
        const int saved = ok ? 0 : errno;
        ok = ::close(fd) == 0 && ok;
        const fs::path target = folder_ / name;
        if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
        if (!ok) {
            const int cause = saved != 0 ? saved : errno;
            ::unlink(temp.c_str());
            return "impossible d'écrire le fichier « " + target.string() + " » (" + std::strerror(cause) + ").";
        }
        return {};
    }

private:
    static mode_t umask() {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
    }
    fs::path folder_;
};

struct Summary {
    std::size_t written = 0;
    std::size_t empty = 0;
    std::size_t linked = 0;
    std::size_t replaced = 0;
    std::vector<std::string> missing;  // of the 66, in the catalogue's abbreviations
    std::vector<std::string> extra;    // beyond the 66, by their OSIS names
};

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

class Importer {
public:
    Importer(sword::SWModule& module, const sword::VersificationMgr::System& system, bool osis)
        : module_(module), system_(system), osis_(osis) {
        key_.setVersificationSystem(system.getName());
        key_.setAutoNormalize(false);
        key_.setIntros(false);
        previous_.setVersificationSystem(system.getName());
        previous_.setAutoNormalize(false);
        previous_.setIntros(false);
    }

    // The bytes of a book file; bookIndex is 0-based in the module's
    // versification. Adds to the summary; sets hasText when a verse was written.
    std::string book(int bookIndex, Summary& summary, bool& hasText) {
        std::string out;
        hasText = false;
        std::size_t empty = 0;  // counted only for a book the module holds
        const sword::VersificationMgr::Book* book = system_.getBook(bookIndex);
        for (int chapter = 1; chapter <= book->getChapterMax(); ++chapter) {
            for (int verse = 1; verse <= book->getVerseMax(chapter); ++verse) {
                onBook(bookIndex);
                key_.setChapter(chapter);
                key_.setVerse(verse);
                module_.setKey(key_);
                const bool outside = module_.popError() != 0;
                const bool linked = !outside && verse + chapter > 2 && module_.isLinked(&previous_, &key_);
                previous_.copyFrom(key_);
                if (outside) continue;
                if (linked) {
                    ++summary.linked;
                    continue;
                }
                // An empty slot gives empty text; asking hasEntry() first would
                // read the module's index once more for every verse.
                const std::string text = osis_ ? osisToText(module_.getRawEntryBuf().c_str())
                                               : tidyText(module_.renderText().c_str());
                if (text.empty()) {
                    ++empty;
                    continue;
                }
                appendNumber(out, chapter);
                out += '.';
                appendNumber(out, verse);
                out += "    ";
                out += toCp437Text(text, summary.replaced);
                out += "\r\n";
                ++summary.written;
                hasText = true;
            }
        }
        out += "eof\r\n";
        if (hasText) summary.empty += empty;
        return out;
    }

    // Whether any verse of the book holds text (for the books beyond the 66).
    bool hasAnyText(int bookIndex) {
        const sword::VersificationMgr::Book* book = system_.getBook(bookIndex);
        onBook(bookIndex);
        for (int chapter = 1; chapter <= book->getChapterMax(); ++chapter) {
            for (int verse = 1; verse <= book->getVerseMax(chapter); ++verse) {
                key_.setChapter(chapter);
                key_.setVerse(verse);
                module_.setKey(key_);
                if (module_.popError() == 0 && module_.hasEntry(&key_)) return true;
            }
        }
        return false;
    }

private:
    // Puts the key on the book (0-based in the versification), by testament.
    void onBook(int bookIndex) {
        const int otBooks = system_.getBMAX()[0];
        key_.setTestament(static_cast<char>(bookIndex < otBooks ? 1 : 2));
        key_.setBook(static_cast<char>(bookIndex < otBooks ? bookIndex + 1 : bookIndex - otBooks + 1));
    }

    sword::SWModule& module_;
    const sword::VersificationMgr::System& system_;
    bool osis_;
    sword::VerseKey key_;
    sword::VerseKey previous_;
};

// "aucun", or how many books and which: "2 (Tob, Jdt)".
std::string counted(const std::vector<std::string>& items) {
    if (items.empty()) return "aucun";
    std::string out = std::to_string(items.size()) + " (";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i > 0 ? ", " : "") + items[i];
    return out + ")";
}

struct Request {
    std::string module;
    std::string prefix;
    fs::path folder = ".";
    bool force = false;
};

int importModule(sword::SWMgr& manager, const Request& request, std::ostream& out, std::ostream& err) {
    sword::SWModule* module = findModule(manager, request.module);
    if (module == nullptr) {
        const std::string installed = installedList(manager);
        err << "lumavers-import : module « " << request.module << " » introuvable.\n";
        if (installed.empty()) {
            err << "Aucun module biblique SWORD n'est installé (par exemple : apt-get install sword-text-kjv).\n";
        } else {
            err << "Modules bibliques installés : " << installed << ".\n";
        }
        return 1;
    }
    const std::string name = confText(module->getName());
    if (kBibleType != module->getType()) {
        return failure(err, "le module « " + name + " » n'est pas une Bible (type : " + confText(module->getType()) +
                                ").");
    }
    const char* cipher = module->getConfigEntry("CipherKey");
    if (cipher != nullptr && *cipher == '\0') {
        return failure(err, "le module « " + name +
                                " » est verrouillé : sa clé de déchiffrement (CipherKey) manque dans sa configuration.");
    }
    auto* moduleKey = dynamic_cast<sword::VerseKey*>(module->getKey());
    const sword::VersificationMgr::System* system =
        moduleKey == nullptr ? nullptr
                             : sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem(
                                   moduleKey->getVersificationSystem());
    if (system == nullptr) {
        return failure(err, "le module « " + name + " » a une versification inconnue (" + versificationOf(*module) + ").");
    }

    // The folder: made if needed, and writable.
    std::error_code ec;
    fs::create_directories(request.folder, ec);
    if (!fs::is_directory(request.folder, ec)) {
        return failure(err, "impossible de créer le dossier « " + request.folder.string() + " ».");
    }
    if (::access(request.folder.c_str(), W_OK | X_OK) != 0) {
        return failure(err, "impossible d'écrire dans le dossier « " + request.folder.string() + " » (" +
                                std::strerror(errno) + ").");
    }
    const std::string versionFile = request.prefix + "version.txt";
    if (!request.force) {
        std::vector<std::string> present;
        for (std::size_t b = 0; b < BookCatalogue::kBooks; ++b) {
            const std::string file = BookCatalogue::bookFileName(request.prefix, b);
            if (fs::exists(request.folder / file, ec)) present.push_back(file);
        }
        if (fs::exists(request.folder / versionFile, ec)) present.push_back(versionFile);
        if (!present.empty()) {
            err << "lumavers-import : le dossier « " << request.folder.string() << " » contient déjà "
                << (present.size() == 1 ? "le fichier " : std::to_string(present.size()) + " fichiers de la version, dont ")
                << present.front() << ".\n"
                << "Ajoutez --force pour les remplacer.\n";
            return 1;
        }
    }

    const std::string sourceType = lowerCase(entry(*module, "SourceType"));
    Importer importer(*module, *system, sourceType == "osis");
    const FileWriter writer(request.folder);
    Summary summary;
    const bool progress = ::isatty(STDERR_FILENO) == 1;
    for (std::size_t b = 0; b < BookCatalogue::kBooks; ++b) {
        const std::string file = BookCatalogue::bookFileName(request.prefix, b);
        const int index = system->getBookNumberByOSISName(std::string(kOsisBooks[b]).c_str());
        std::string bytes = "eof\r\n";
        bool hasText = false;
        if (index > 0) bytes = importer.book(index - 1, summary, hasText);
        if (!hasText) summary.missing.emplace_back(BookCatalogue::kItems[b]);
        if (const std::string problem = writer.write(file, bytes); !problem.empty()) {
            if (progress) err << "\n";
            return failure(err, problem);
        }
        if (progress) err << "\rlumavers-import : " << b + 1 << " livres sur 66" << std::flush;
    }
    if (progress) err << "\n";
    for (int i = 0; i < system->getBookCount(); ++i) {
        const std::string osisName = system->getBook(i)->getOSISName();
        if (std::find(kOsisBooks.begin(), kOsisBooks.end(), osisName) == kOsisBooks.end() && importer.hasAnyText(i)) {
            summary.extra.push_back(osisName);
        }
    }

    // The version's name, for the program's screens.
    const std::string description = confText(module->getDescription());
    std::size_t unused = 0;
    if (const std::string problem = writer.write(versionFile, toCp437Text(description, unused) + "\r\n");
        !problem.empty()) {
        return failure(err, problem);
    }

    out << "lumavers-import : « " << description << " » (" << name << ", versification " << system->getName()
        << ") écrit dans « " << request.folder.string() << " », préfixe " << request.prefix << ".\n"
        << "  versets écrits : " << summary.written << "\n"
        << "  versets vides : " << summary.empty << "\n"
        << "  versets liés au précédent (écrits une fois) : " << summary.linked << "\n"
        << "  livres absents du module (fichier vide) : " << counted(summary.missing) << "\n"
        << "  livres hors des 66, ignorés : " << counted(summary.extra) << "\n"
        << "  caractères remplacés par « ? » : " << summary.replaced << "\n";
    return 0;
}

}  // namespace

int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Request request;
    bool list = false;
    std::vector<std::string> operands;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            printUsage(out);
            return 0;
        }
        if (arg == "--version") {
            out << "lumavers-import " << kVersion << "\n";
            return 0;
        }
        if (arg == "--list" || arg == "-l") {
            list = true;
        } else if (arg == "--force" || arg == "-f") {
            request.force = true;
        } else if (arg.starts_with("-") && arg.size() > 1) {
            return usageError(err, "option inconnue « " + arg + " ».");
        } else {
            operands.push_back(arg);
        }
    }
    if (list && !operands.empty()) return usageError(err, "--list ne prend pas d'autre argument.");
    if (!list) {
        if (operands.size() < 2 || operands.size() > 3) {
            return usageError(err, "indiquez un module, un préfixe (s- ou d-) et, si vous voulez, un dossier.");
        }
        request.module = operands[0];
        request.prefix = lowerCase(operands[1]);
        if (request.prefix != "s-" && request.prefix != "d-") {
            return usageError(err, "préfixe « " + operands[1] + " » inconnu : il faut s- ou d-.");
        }
        if (operands.size() == 3) request.folder = operands[2];
    }

    // libsword reports on standard error what it does not find; the messages
    // here say it in French.
    sword::SWLog::getSystemLog()->setLogLevel(0);
    sword::SWMgr manager(new sword::MarkupFilterMgr(sword::FMT_PLAIN));
    // For modules rendered by libsword (ThML, GBF): everything beside the text off.
    sword::StringList options = manager.getGlobalOptions();
    for (const auto& option : options) manager.setGlobalOption(option.c_str(), "Off");
    if (list) return listModules(manager, out);
    return importModule(manager, request, out, err);
}

}  // namespace lumavers::import
