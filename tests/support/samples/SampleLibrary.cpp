/*
 * Builds the sample book files in memory and writes them to a folder. runCommand checks the
 * arguments and calls writeLibrary, which asks bookFile for the bytes of each book in each
 * version; bookFile takes the chapter and verse counts from versification() and the words from
 * verseText. The counts are parsed from the built-in table on first use and then kept. A broken
 * table is reported by an exception, a folder or file that can't be written by a returned message,
 * and runCommand turns both into exit code 1.
 */
#include "support/samples/SampleLibrary.h"

#include <charconv>
#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include "VersificationTable.h"
#include "lumavers/Version.h"
#include "textstore/BookCatalogue.h"
#include "textstore/BookFiles.h"

namespace lumavers::samples {
namespace {

constexpr int kMaxScale = 1000;

// Gives -1 for text that is not a number from its first to its last character: "12x", "+5", an
// empty field or a value too large for int. A minus sign is accepted, so "-3" gives -3; both
// callers refuse whatever is below 1.
int parseNumber(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return -1;
    return value;
}

// The list is filled from the catalogue first, so a position in it is also the catalogue's book
// number. Table rows are matched by abbreviation, and the order of the books in the table does not
// matter.
std::vector<BookPlan> readVersification() {
    std::vector<BookPlan> books;
    for (std::size_t i = 0; i < BookCatalogue::kBooks; ++i) books.push_back({BookCatalogue::kItems[i], {}});

    const auto fail = [](std::string_view line) {
        throw std::runtime_error("table des chapitres invalide, à la ligne « " + std::string(line) + " »");
    };
    std::string_view rest = kVersificationTsv;
    bool header = true;
    while (!rest.empty()) {
        const std::size_t eol = rest.find('\n');
        std::string_view line = rest.substr(0, eol);
        // Without a final newline eol is npos: line has taken all that was left and rest becomes
        // empty, which ends the loop.
        rest = eol == std::string_view::npos ? std::string_view() : rest.substr(eol + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        if (header) {
            header = false;
            if (line.starts_with("book\t")) continue;
        }
        const std::size_t tab1 = line.find('\t');
        // A missing first tab is passed on as npos, so the one test of tab2 catches a line with
        // either tab missing.
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos) fail(line);
        const std::string_view abbreviation = line.substr(0, tab1);
        const int chapter = parseNumber(line.substr(tab1 + 1, tab2 - tab1 - 1));
        const int verses = parseNumber(line.substr(tab2 + 1));
        BookPlan* plan = nullptr;
        for (auto& b : books) {
            if (b.abbreviation == abbreviation) plan = &b;
        }
        // Chapters come in order, from 1, each with at least one verse.
        if (plan == nullptr || verses < 1 || chapter != static_cast<int>(plan->verseCounts.size()) + 1) fail(line);
        plan->verseCounts.push_back(verses);
    }
    for (const auto& b : books) {
        // Without this, a book absent from the table would become a file holding just "eof".
        if (b.verseCounts.empty()) fail(b.abbreviation);
    }
    return books;
}

void appendNumber(std::string& out, int n) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, n);
    out.append(digits, result.ptr);
}

// A full disk may show only when fclose flushes the buffer, so its result counts too, and the file
// is closed even after a short write.
bool writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

void printUsage(std::ostream& out) {
    out << "Usage : lumavers-samples DOSSIER [--scale N]\n"
           "\n"
           "Écrit dans DOSSIER (créé s'il n'existe pas) une bibliothèque d'exemple\n"
           "complète : les 66 livres des deux versions, s- et d- (s-ge.txt ... d-ap.txt),\n"
           "avec un texte inventé. Les fichiers déjà présents sont remplacés.\n"
           "\n"
           "  --scale N   répète N fois le contenu de chaque livre (1 par défaut, au plus 1000)\n"
           "  --help      affiche cette aide\n"
           "  --version   affiche la version\n";
}

int usageError(std::ostream& err, std::string_view message) {
    err << "lumavers-samples : " << message << "\n"
        << "Tapez « lumavers-samples --help » pour l'aide.\n";
    return 2;
}

}  // namespace

std::string_view prefixOf(Version version) { return version == Version::S ? "s-" : "d-"; }

const std::vector<BookPlan>& versification() {
    // If the table is refused, the exception leaves books uninitialised and the next call parses
    // the table again.
    static const std::vector<BookPlan> books = readVersification();
    return books;
}

std::string bookFileName(Version version, std::size_t book) {
    return lumavers::bookFileName(prefixOf(version), BookCatalogue::kItems[book]);
}

std::string bookFile(Version version, std::size_t book, int scale) {
    const BookPlan& plan = versification().at(book);
    const int chapters = static_cast<int>(plan.verseCounts.size());

    // Everything of a line after its chapter number, generated once.
    std::vector<std::string> tails;
    std::size_t bytes = 0;
    for (int c = 1; c <= chapters; ++c) {
        for (int v = 1; v <= plan.verseCounts[static_cast<std::size_t>(c - 1)]; ++v) {
            std::string tail = ".";
            appendNumber(tail, v);
            tail += "    ";
            tail += verseText(version, book, c, v);
            tail += "\r\n";
            // The 4 is a guess at the digits of the chapter number, which is added later. It
            // serves the reserve below; longer numbers just make the string grow again.
            bytes += tail.size() + 4;
            tails.push_back(std::move(tail));
        }
    }

    std::string out;
    out.reserve(bytes * static_cast<std::size_t>(scale) + 5);
    for (int round = 0; round < scale; ++round) {
        std::size_t next = 0;
        for (int c = 1; c <= chapters; ++c) {
            for (int v = 1; v <= plan.verseCounts[static_cast<std::size_t>(c - 1)]; ++v) {
                appendNumber(out, c + round * chapters);
                out += tails[next++];
            }
        }
    }
    out += "eof\r\n";
    return out;
}

// Stops at the first file that fails and leaves the files written before it in place.
std::string writeLibrary(const std::filesystem::path& folder, int scale) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        return "impossible de créer le dossier « " + folder.string() + " ».";
    }
    for (const Version version : kVersions) {
        for (std::size_t book = 0; book < BookCatalogue::kBooks; ++book) {
            const std::filesystem::path path = folder / bookFileName(version, book);
            if (!writeFile(path, bookFile(version, book, scale))) {
                return "impossible d'écrire le fichier « " + path.string() + " ».";
            }
        }
    }
    return {};
}

int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> folders;
    int scale = 1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            printUsage(out);
            return 0;
        }
        if (arg == "--version") {
            out << "lumavers-samples " << kVersion << "\n";
            return 0;
        }
        if (arg == "--scale" || arg.starts_with("--scale=")) {
            std::string_view value;
            if (arg != "--scale") {
                value = arg.substr(8);
            } else if (i + 1 < args.size()) {
                // The value is consumed here so that the loop does not take it for a folder. With
                // nothing after --scale, value stays empty and is refused below as -1.
                value = args[++i];
            }
            scale = parseNumber(value);
            if (scale < 1 || scale > kMaxScale) {
                return usageError(err, "--scale attend un nombre entier de 1 à 1000.");
            }
        } else if (arg.starts_with("-") && arg.size() > 1) {
            // A lone "-" is not an option and is taken as a folder name.
            return usageError(err, "option inconnue « " + std::string(arg) + " ».");
        } else {
            folders.emplace_back(arg);
        }
    }
    if (folders.size() != 1) return usageError(err, "indiquez un dossier, et un seul.");

    std::string failure;
    try {
        failure = writeLibrary(folders.front(), scale);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        err << "lumavers-samples : " << failure << "\n";
        return 1;
    }
    out << "lumavers-samples : " << 2 * BookCatalogue::kBooks << " livres écrits dans « " << folders.front()
        << " ».\n";
    return 0;
}

}  // namespace lumavers::samples
