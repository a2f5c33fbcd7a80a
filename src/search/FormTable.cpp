/*
 * Expands the ~ terms of a query into the words of the books that share a stem with them.
 * fillForms gets a table through forVersion, which tries the file beside the books, then the
 * cached one, and last makes one by folding the words of the books and stemming them. A kept table
 * is taken when the stamps in it equal those just read from the books. Its entries stay sorted by
 * word, from make through the file and back, because stemsOf searches them by halves. The typed
 * word goes to the dictionary when the table lacks it.
 */
#include "search/FormTable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <hunspell.hxx>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "files/UserFiles.h"
#include "files/TextFile.h"
#include "search/LineScan.h"
#include "text/Cp437.h"
#include "text/NumberedError.h"
#include "textstore/BookCatalogue.h"
#include "textstore/BookFiles.h"

namespace lumavers {

namespace {

// The first line that text() writes and read() compares whole. A change in the layout of the file
// needs another text here, or tables kept in the former layout would still pass.
constexpr std::string_view kHeader = "lumavers-formes 1";

class HunspellStemmer : public Stemmer {
public:
    HunspellStemmer(const std::string& aff, const std::string& dic) : hunspell_(aff.c_str(), dic.c_str()) {}

    // Each further try is made only when those before it found nothing, so a word known as written
    // keeps its own stems.
    std::vector<std::string> stems(std::string_view word) override {
        std::string utf8 = cp437ToUtf8(word);
        std::vector<std::string> found = hunspell_.stem(utf8);
        if (found.empty() && utf8.find("oe") != std::string::npos) {
            std::string ligature = utf8;
            // In UTF-8 œ takes two bytes, as "oe" does, so the search goes on at + 2, just behind
            // the replacement: in "coeur" the pair at 1 is replaced and the next look begins at 3.
            for (std::size_t at = ligature.find("oe"); at != std::string::npos; at = ligature.find("oe", at + 2)) {
                ligature.replace(at, 2, "œ");
            }
            found = hunspell_.stem(ligature);
        }
        // The test for an empty word guards named[0]. The capital is put on the word as it was
        // given, with its "oe", not on the ligature spelling.
        if (found.empty() && !word.empty()) {
            std::string named(word);
            named[0] = shownCapital(named[0], WordMatch::CaseBlind);
            found = hunspell_.stem(cp437ToUtf8(named));
        }
        return found;
    }

private:
    Hunspell hunspell_;
};

// What a table is the books' own for: each book's name, size and time.
struct BookStamp {
    std::string name;
    long long size = -1;   // -1: the book is missing
    long long time = 0;    // nanoseconds since the epoch
    bool operator==(const BookStamp&) const = default;
};

// Gives one stamp for each book of the catalogue, in its order, missing books included: a book
// that appears later changes its -1 to a size, and the table made without it no longer matches.
std::vector<BookStamp> stampsOf(const Version& version) {
    std::vector<BookStamp> stamps;
    for (std::size_t b = 0; b < BookCatalogue::kBooks; ++b) {
        BookStamp stamp{bookFileName(version.prefix(), BookCatalogue::kItems[b])};
        struct stat info {};
        // Anything but a regular file of that name, a folder for example, counts as a missing
        // book.
        if (::stat(version.folder.file(stamp.name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            stamp.size = static_cast<long long>(info.st_size);
            // Seconds and nanoseconds are joined in one number: 5 s and 20 ns give 5000000020. The
            // cast comes before the product so that it is computed in long long.
            stamp.time = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
        }
        stamps.push_back(std::move(stamp));
    }
    return stamps;
}

// The file in the cache of the books of version: one for each folder and
// prefix, made anew when they change.
std::string cacheFile(const Version& version) {
    const std::string folder = userFolder("XDG_CACHE_HOME", ".cache");
    // An empty name tells forVersion to neither read nor write a cache.
    if (folder.empty()) return {};
    std::error_code ec;
    const std::filesystem::path books = std::filesystem::absolute(version.folder.path.empty() ? "." : version.folder.path, ec);
    // Links and dots in the path are resolved, so that two ways of naming one folder lead to the
    // same cache file. Errors go to ec instead of being thrown.
    std::string key = std::filesystem::weakly_canonical(books, ec).string();
    // The line feed keeps folder and prefix apart: "a" with "bc" and "ab" with "c" would otherwise
    // give one key.
    key += '\n';
    key += version.prefix();
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
    for (const char c : key) {
        // Through unsigned char, a byte of 0x80 and up changes the low eight bits alone; a signed
        // char would spread its sign over the whole hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    char name[40];
    // The name takes 8 + 16 + 4 characters and the closing zero, 29 of the 40. Should two keys
    // share a hash, the stamps inside the file still tell their books apart.
    std::snprintf(name, sizeof name, "/formes-%016llx.txt", static_cast<unsigned long long>(hash));
    return folder + name;
}

std::string besideFile(const Version& version) {
    return version.folder.file(std::string(version.prefix()) + "formes.txt");
}

}  // namespace

// The file of a table: its header, the stamps of the books it was made from
// (without their times beside the books, which an install changes), then a
// line for each word, in UTF-8: the word, a tab, its stems separated by tabs.
struct FormTableFile {
    // The line of a book's stamp: its name, size and time (or "-"), tab-separated.
    static std::string stampLine(const BookStamp& s, bool times) {
        return s.name + '\t' + std::to_string(s.size) + '\t' + (times ? std::to_string(s.time) : "-");
    }

    // read() takes the parts back in this same order, so the two must change together. Stems are
    // UTF-8 already and go out as they are; a word without stems is a line without a tab.
    static std::string text(const FormTable& table, const std::vector<BookStamp>& stamps, bool times) {
        std::string out(kHeader);
        out += '\n';
        for (const BookStamp& s : stamps) {
            out += stampLine(s, times) + '\n';
        }
        out += "--\n";
        for (const FormTable::Entry& e : table.entries_) {
            out += cp437ToUtf8(e.word);
            for (const std::string& stem : e.stems) out += '\t' + stem;
            out += '\n';
        }
        return out;
    }

    // The table in path when it was made from books with these stamps.
    static std::optional<FormTable> read(const std::string& path, const std::vector<BookStamp>& stamps, bool times) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::string line;
        if (!std::getline(in, line) || line != kHeader) return std::nullopt;
        for (const BookStamp& s : stamps) {
            // Whole lines are compared, so a difference in name, size or time, or in the order of
            // the books, rejects the table.
            if (!std::getline(in, line) || line != stampLine(s, times)) return std::nullopt;
        }
        // The mark must come right after the last expected stamp; a stamp too many would otherwise
        // be read as a word.
        if (!std::getline(in, line) || line != "--") return std::nullopt;
        FormTable table;
        while (std::getline(in, line)) {
            FormTable::Entry entry;
            std::size_t tab = line.find('\t');
            // Without a tab, substr(0, npos) takes the whole line: a word with no stems.
            entry.word = utf8ToCp437(line.substr(0, tab));
            while (tab != std::string::npos) {
                const std::size_t next = line.find('\t', tab + 1);
                // For "a", "b", "c" parted by tabs, tab is 1 and next 3, which gives the one byte
                // "b"; then tab is 3 and next npos, which gives the rest, "c".
                entry.stems.push_back(line.substr(tab + 1, next == std::string::npos ? std::string::npos : next - tab - 1));
                tab = next;
            }
            table.entries_.push_back(std::move(entry));
        }
        // stemsOf would miss words in an unsorted table, so such a file is refused. The order is
        // that of the CP437 bytes, not of the UTF-8 in the file.
        if (!std::is_sorted(table.entries_.begin(), table.entries_.end(),
                            [](const FormTable::Entry& a, const FormTable::Entry& b) { return a.word < b.word; })) {
            return std::nullopt;
        }
        return table;
    }

    // mode: who may read it (the cache is the user's own; a table beside
    // books is read by whoever reads them).
    static bool write(const std::string& path, const std::string& text, mode_t mode) {
        return writeWhole(path, text, mode);
    }
};

std::unique_ptr<Stemmer> Stemmer::open() {
    std::vector<std::string> bases;
    // An empty variable counts as not set. One that is set replaces the system's dictionaries:
    // they are not tried after it.
    if (const char* chosen = std::getenv("LUMAVERS_DICTIONARY"); chosen != nullptr && chosen[0] != '\0') {
        bases.emplace_back(chosen);
    } else {
        bases = {"/usr/share/hunspell/fr_FR", "/usr/share/hunspell/fr"};
    }
    for (const std::string& base : bases) {
        // Both files are looked for first, since the constructor of Hunspell returns no status to
        // test.
        if (isPlainFile(base + ".aff") && isPlainFile(base + ".dic")) {
            return std::make_unique<HunspellStemmer>(base + ".aff", base + ".dic");
        }
    }
    return nullptr;
}

// The set keeps each word once and in the order of std::string, which is the order stemsOf needs.
// Stemming waits until the books are read, so a word found a thousand times is stemmed once.
FormTable FormTable::make(const Version& version, Stemmer& stemmer) {
    std::set<std::string> words;
    TextFiles files;
    std::string line, word;
    for (std::size_t b = 0; b < BookCatalogue::kBooks; ++b) {
        if (!isPlainFile(version.folder.file(bookFileName(version.prefix(), BookCatalogue::kItems[b])))) continue;
        try {
            openBook(files, version, BookCatalogue::kItems[b]);
            for (;;) {
                readBookLine(files, line);
                if (line == "eof") break;
                // Skips the numbers and blanks: "3.16 Car" gives "Car", from 5. The view points
                // into line and holds until the next line is read.
                const std::string_view text = std::string_view(line).substr(verseTextStart(line));
                forEachWord(text, [&](std::size_t begin, std::size_t end) {
                    foldInto(word, text.substr(begin, end - begin), WordMatch::CaseBlind);
                    words.insert(word);
                });
            }
        } catch (const NumberedError&) {
            // A book that cannot be read gives the words read so far: its
            // search meets the error where it always does.
        }
        // Reached after an error too, so a book left halfway does not stay open while the next is
        // read.
        files.closeAll();
    }
    FormTable table;
    table.entries_.reserve(words.size());
    // Words with no stems are kept as well: stemsOf can then answer that a word is in the books
    // but unknown, without the dictionary being opened again.
    for (const std::string& w : words) table.entries_.push_back(Entry{w, stemmer.stems(w)});
    return table;
}

std::optional<FormTable> FormTable::forVersion(const Version& version) {
    // Taken before the books are read: if one changes while the table is made, the table carries
    // the former stamp and is passed over next time.
    const std::vector<BookStamp> stamps = stampsOf(version);
    if (std::optional<FormTable> beside = FormTableFile::read(besideFile(version), stamps, false)) return beside;
    const std::string cached = cacheFile(version);
    if (!cached.empty()) {
        if (std::optional<FormTable> table = FormTableFile::read(cached, stamps, true)) return table;
    }
    const std::unique_ptr<Stemmer> stemmer = Stemmer::open();
    if (!stemmer) return std::nullopt;
    FormTable table = make(version, *stemmer);
    if (!cached.empty()) {
        // Kept if it can be: a cache that cannot be written costs the next
        // search the time to make the table again, nothing else.
        FormTableFile::write(cached, FormTableFile::text(table, stamps, true), 0600);
    }
    return table;
}

// The stamps are taken now, not when the table was made, so the books must not have changed since
// make, and version must be the one given to it.
bool FormTable::writeBeside(const Version& version) const {
    return FormTableFile::write(besideFile(version), FormTableFile::text(*this, stampsOf(version), false), 0644);
}

// lower_bound gives the first entry not below word, which may be another word or the end, hence
// both tests. The pointer leads into the table and holds as long as its entries do.
const std::vector<std::string>* FormTable::stemsOf(std::string_view word) const {
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), word,
                                     [](const Entry& e, std::string_view w) { return e.word < w; });
    return at != entries_.end() && at->word == word ? &at->stems : nullptr;
}

std::vector<std::string> FormTable::wordsWithAStemIn(const std::vector<std::string>& stems) const {
    std::vector<std::string> words;
    for (const Entry& e : entries_) {
        for (const std::string& stem : e.stems) {
            if (std::find(stems.begin(), stems.end(), stem) != stems.end()) {
                words.push_back(e.word);
                // One shared stem is enough; going on would add the word again for a second one.
                break;
            }
        }
    }
    return words;
}

FormsFilled fillForms(Query& query, const Version& version) {
    FormsFilled filled;
    // Leaves before any table is read or made.
    if (!query.hasForms()) return filled;
    const std::optional<FormTable> table = FormTable::forVersion(version);
    std::unique_ptr<Stemmer> stemmer;
    bool tried = false;
    for (QueryTerm& term : query.terms) {
        if (term.kind != QueryTerm::Kind::Forms) continue;
        // Folded as the table's words are, or stemsOf would not find it.
        const std::string word = folded(term.typed, WordMatch::CaseBlind);
        std::vector<std::string> stems;
        if (const std::vector<std::string>* known = table ? table->stemsOf(word) : nullptr) {
            stems = *known;
        } else {
            // One opening serves all the terms that need it.
            if (!tried) stemmer = Stemmer::open(), tried = true;
            if (!stemmer) {
                filled.refusal = "Les formes d'un mot (~) demandent le dictionnaire français de hunspell "
                                 "(paquet hunspell-fr), qui n'est pas installé."_cp437;
                // Terms before this one already have their forms, this one and those after it do
                // not, so refusal must be looked at before the query is used.
                return filled;
            }
            stems = stemmer->stems(word);
        }
        std::vector<std::string> forms = table && !stems.empty() ? table->wordsWithAStemIn(stems) : std::vector<std::string>{};
        if (stems.empty()) {
            filled.notes.push_back(std::string("Le dictionnaire ne connaît pas ("_cp437) + term.typed +
                                   std::string(") : seul ce mot est cherché."_cp437));
        }
        // The typed word is searched even when the books or the dictionary lack it; if the table
        // gave it too, the double goes below.
        forms.push_back(word);
        // The table is folded case-blind, the query perhaps otherwise. Accent-blind, "aimé" and
        // "aime" both become "aime", so sorting and removing doubles, which unique finds only side
        // by side, must come after this.
        for (std::string& form : forms) form = folded(form, query.match);
        std::sort(forms.begin(), forms.end());
        forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
        term.forms = std::move(forms);
    }
    return filled;
}

}  // namespace lumavers
