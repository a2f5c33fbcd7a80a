/*
 * Lists the installed SWORD Bibles or turns one of them into the program's own Bible structure.
 * runCommand() parses the arguments, sets libsword up and passes its manager to listModules() or
 * importModule(). An import finds the module, turns it away if it is of another type, locked,
 * damaged or in an unknown versification, and only then lets Importer walk the verses book by
 * book; writeVersion() gets the result. Module pointers belong to the manager, which must outlive
 * their use.
 */
#include "import/SwordImport.h"

#include "import/PlainText.h"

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

#include "import/Bible.h"
#include "import/ImportCommand.h"
#include "import/ModuleFiles.h"
#include "import/OsisText.h"
#include "text/CaseRules.h"
#include "text/Cp437.h"
#include "textstore/BookCatalogue.h"

namespace lumavers::import {

namespace {

namespace fs = std::filesystem;

// The type SWORD gives to Bibles, compared exactly, case included.
constexpr std::string_view kBibleType = "Biblical Texts";

// A .conf value as UTF-8: old modules write their .conf in Latin-1.
std::string confText(const char* value) {
    if (value == nullptr) return {};
    const std::string_view raw(value);
    if (utf8CutAtEnd(raw) == 0) return tidyText(raw);
    std::string utf8;
    // A Latin-1 byte is its own code point. The cast matters where char is signed: the byte 0xE9
    // (é) would otherwise be widened as a negative number and give no valid character.
    for (const char c : raw) appendUtf8(utf8, static_cast<unsigned char>(c));
    return tidyText(utf8);
}

// A .conf value as it is written (a path).
std::string configValue(const sword::SWModule& module, const char* key) {
    // No recoding or folding of blanks here: a path changed by a single byte would no longer name
    // the same folder.
    const char* value = module.getConfigEntry(key);
    return value == nullptr ? std::string() : std::string(value);
}

std::string entry(const sword::SWModule& module, const char* key) { return confText(module.getConfigEntry(key)); }

std::string versificationOf(const sword::SWModule& module) {
    const std::string name = entry(module, "Versification");
    // SWORD takes a module that names no versification to follow the KJV one.
    return name.empty() ? "KJV" : name;
}

// One row of the listing, the header included. infoOf() and the header row fill it by position, so
// a change in the order of the fields must be made there too.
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

// The modules of the Bible type, in the order of the manager's map. The pointers are borrowed:
// nobody deletes them here.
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
    // Counts the bytes that do not continue a sequence (10xxxxxx in binary): "Abrév." has seven
    // bytes but a width of 6.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

int listModules(sword::SWMgr& manager, std::ostream& out) {
    std::vector<ModuleInfo> rows;
    for (sword::SWModule* module : bibles(manager)) rows.push_back(infoOf(*module));
    // Tested before the header is inserted, after which rows is never empty.
    if (rows.empty()) {
        out << "Aucun module biblique SWORD n'est installé.\n";
        return 0;
    }
    // The header, then a line per module; either name goes on the command line.
    rows.insert(rows.begin(), {"Module", "Abrév.", "Langue", "Versification", "Licence", "Description"});
    // Only five columns are measured; the description comes last and needs no padding.
    std::array<std::size_t, 5> widths{};
    const auto columns = [](const ModuleInfo& r) {
        // The views point into the strings of r, so they are good only as long as that row stays
        // in place.
        return std::array<std::string_view, 5>{r.name, r.abbreviation, r.language, r.versification, r.licence};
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
            // Pads to the column's width plus two: in a column of width 6, "KJV" gets 6 + 2 - 3 =
            // 5 blanks. The min() keeps the unsigned subtraction from wrapping round and leaves at
            // least one blank.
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
    // Held back until the loop ends, because a module whose own name matches wins over any
    // abbreviation, even when it comes later in the map.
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

// The Bibles named in the message about a module not found. An abbreviation is shown only when it
// differs from the name by more than case.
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

// Reads the verses of one module by stepping a key through the slots of its versification. It
// keeps references to the module and the system, so both must outlive it.
class Importer {
public:
    Importer(sword::SWModule& module, const sword::VersificationMgr::System& system, bool osis)
        : module_(module), system_(system), osis_(osis) {
        key_.setVersificationSystem(system.getName());
        // Without normalising, a chapter or verse the key cannot hold is reported as an error
        // instead of rolling over into a neighbouring one. Introductions are off so that only real
        // verses are visited.
        key_.setAutoNormalize(false);
        key_.setIntros(false);
        previous_.setVersificationSystem(system.getName());
        previous_.setAutoNormalize(false);
        previous_.setIntros(false);
    }

    // The verses of a book; bookIndex is 0-based in the module's
    // versification. Counts the empty and linked verses into bible.
    std::vector<Verse> book(int bookIndex, Bible& bible) {
        std::vector<Verse> verses;
        std::size_t empty = 0;  // counted only for a book the module holds
        std::size_t linked = 0;
        const sword::VersificationMgr::Book* book = system_.getBook(bookIndex);
        for (int chapter = 1; chapter <= book->getChapterMax(); ++chapter) {
            for (int verse = 1; verse <= book->getVerseMax(chapter); ++verse) {
                onBook(bookIndex);
                key_.setChapter(chapter);
                key_.setVerse(verse);
                module_.setKey(key_);
                // popError() also clears the error, so a slot that fails does not make the next
                // one look wrong.
                const bool outside = module_.popError() != 0;
                // The sum is 2 only at chapter 1, verse 1, where previous_ does not yet hold a
                // slot of this book. Where verses 1 to 3 share one entry, verse 1 takes the text
                // and the other two count as linked.
                const bool isLinked = !outside && verse + chapter > 2 && module_.isLinked(&previous_, &key_);
                // Must follow isLinked(), which would otherwise compare the slot with itself, and
                // come before the continue lines, so that each slot is compared with the one just
                // before it, even a skipped one.
                previous_.copyFrom(key_);
                if (outside) continue;
                if (isLinked) {
                    ++linked;
                    continue;
                }
                // An empty slot gives empty text; asking hasEntry() first would
                // read the module's index once more for every verse.
                std::string text = osis_ ? osisToText(module_.getRawEntryBuf().c_str())
                                         : tidyText(module_.renderText().c_str());
                // Also true of an entry that held nothing but notes or headings, which
                // osisToText() leaves out.
                if (text.empty()) {
                    ++empty;
                    continue;
                }
                verses.push_back({chapter, verse, std::move(text)});
            }
        }
        // A book the module lacks has nothing but empty slots; adding them would swell the counts
        // for a New Testament alone, for example.
        if (!verses.empty()) {
            bible.empty += empty;
            bible.linked += linked;
        }
        return verses;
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
                // The first entry found ends the search. Nothing is rendered, so an entry made
                // only of markup may count here although book() would call it empty.
                if (module_.popError() == 0 && module_.hasEntry(&key_)) return true;
            }
        }
        return false;
    }

private:
    // Puts the key on the book (0-based in the versification), by testament.
    void onBook(int bookIndex) {
        // The versification numbers its books in one run, the key from 1 within each testament.
        // With 39 books in the first, index 38 is testament 1, book 39, and index 39 is testament
        // 2, book 1.
        const int otBooks = system_.getBMAX()[0];
        key_.setTestament(static_cast<char>(bookIndex < otBooks ? 1 : 2));
        key_.setBook(static_cast<char>(bookIndex < otBooks ? bookIndex + 1 : bookIndex - otBooks + 1));
    }

    sword::SWModule& module_;
    const sword::VersificationMgr::System& system_;
    bool osis_;
    sword::VerseKey key_;
    // The slot visited just before key_, set up the same way so that isLinked() compares like with
    // like.
    sword::VerseKey previous_;
};

int importModule(sword::SWMgr& manager, const Request& request, std::ostream& out, std::ostream& err) {
    sword::SWModule* module = findModule(manager, request.source);
    if (module == nullptr) {
        const std::string installed = installedList(manager);
        // The name comes from the command line, so its control characters are made visible before
        // they reach the terminal.
        err << "lumavers-import : module « " << visibleInMessage(request.source) << " » introuvable.\n";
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
    // No CipherKey at all means a module that is not enciphered; one that is present but empty
    // means a locked module whose key was never entered.
    const char* cipher = module->getConfigEntry("CipherKey");
    if (cipher != nullptr && *cipher == '\0') {
        return failure(err, "le module « " + name +
                                " » est verrouillé : sa clé de déchiffrement (CipherKey) manque dans sa configuration.");
    }
    // Must stay ahead of every read of a verse, since libsword could hang or allocate huge blocks
    // on damaged files. The path is passed as written, the driver's name as tidied text.
    if (const std::string problem = checkModuleFiles(configValue(*module, "AbsoluteDataPath"),
                                                     entry(*module, "ModDrv"));
        !problem.empty()) {
        return failure(err, problem);
    }
    // The cast gives null for a module whose key is not made of verses; that case and a
    // versification libsword does not know share the error below.
    auto* moduleKey = dynamic_cast<sword::VerseKey*>(module->getKey());
    const sword::VersificationMgr::System* system =
        moduleKey == nullptr ? nullptr
                             : sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem(
                                   moduleKey->getVersificationSystem());
    if (system == nullptr) {
        return failure(err, "le module « " + name + " » a une versification inconnue (" + versificationOf(*module) + ").");
    }

    // OSIS text goes raw to osisToText(); any other markup is rendered by libsword and only tidied
    // here.
    const std::string sourceType = lowerCase(entry(*module, "SourceType"));
    Importer importer(*module, *system, sourceType == "osis");
    Bible bible;
    bible.title = confText(module->getDescription());
    // The counter rewrites its line with a carriage return, which makes sense only on a terminal.
    const bool progress = ::isatty(STDERR_FILENO) == 1;
    for (std::size_t b = 0; b < BookCatalogue::kBooks; ++b) {
        const int index = system->getBookNumberByOSISName(std::string(kOsisBooks[b]).c_str());
        // libsword counts from 1 here and gives no positive number for a name it lacks, hence the
        // test and the minus one. Slot b follows the order of kOsisBooks, whatever the module's
        // own order; a book not found stays empty.
        if (index > 0) bible.books[b] = importer.book(index - 1, bible);
        if (progress) err << "\rlumavers-import : " << b + 1 << " livres sur 66" << std::flush;
    }
    if (progress) err << "\n";
    for (int i = 0; i < system->getBookCount(); ++i) {
        const std::string osisName = system->getBook(i)->getOSISName();
        // Books outside the 66 are only named in extra; their text is not imported. The name is
        // tested first, so the slower search through the verses runs for those books alone.
        if (std::find(kOsisBooks.begin(), kOsisBooks.end(), osisName) == kOsisBooks.end() && importer.hasAnyText(i)) {
            bible.extra.push_back(osisName);
        }
    }
    const SourceLabel label{name + ", versification " + system->getName(), "du module", {}};
    return writeVersion(bible, request, label, name, out, err);
}

}  // namespace

int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Request request;
    // A value here means that the command is already finished, and is its exit code; otherwise
    // request has been filled in.
    if (const auto done = parseCommand(args, request, out, err)) return *done;

    // libsword reports on standard error what it does not find; the messages
    // here say it in French.
    sword::SWLog::getSystemLog()->setLogLevel(0);
    // The manager takes ownership of the filter manager and deletes it. FMT_PLAIN makes
    // renderText() give text without markup, which tidyText() expects.
    sword::SWMgr manager(new sword::MarkupFilterMgr(sword::FMT_PLAIN));
    // For modules rendered by libsword (ThML, GBF): everything beside the text off.
    sword::StringList options = manager.getGlobalOptions();
    // Done before any verse is rendered, as these settings change what renderText() returns.
    for (const auto& option : options) manager.setGlobalOption(option.c_str(), "Off");
    if (request.list) return listModules(manager, out);
    return importModule(manager, request, out, err);
}

}  // namespace lumavers::import
