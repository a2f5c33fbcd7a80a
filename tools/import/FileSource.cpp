#include "import/FileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "import/OsisText.h"
#include "import/PlainText.h"
#include "import/UsfmText.h"
#include "import/XmlBible.h"
#include "files/Posix.h"
#include "text/Cp437.h"

namespace lumavers::import {

namespace {

namespace fs = std::filesystem;

// Larger than any Bible by far; a file beyond it is no Bible text.
constexpr off_t kLargestFile = off_t{1} << 30;
// The first bytes of a file, which tell its format.
constexpr std::size_t kFormatBytes = 64 * 1024;

std::string quoted(const std::string& path) { return "« " + visibleInMessage(path) + " »"; }

// A file of a source folder as the summary names it: its name alone.
std::string shownName(const std::string& path) { return visibleInMessage(fs::path(path).filename().string()); }

// Opens a plain file to read, into fd, its status in st. A FIFO or a device
// is refused before anything waits on it.
[[nodiscard]] std::string openPlainFile(const std::string& path, int& fd, struct stat& st) {
    fd = posix::openRetried(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "impossible de lire " + quoted(path) + " (" + std::strerror(errno) + ").";
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fd = -1;
        return quoted(path) + " n'est pas un fichier ordinaire.";
    }
    return {};
}

// The bytes of a plain file.
[[nodiscard]] std::string readWhole(const std::string& path, std::string& bytes) {
    int fd = -1;
    struct stat st {};
    if (std::string problem = openPlainFile(path, fd, st); !problem.empty()) return problem;
    if (st.st_size > kLargestFile) {
        ::close(fd);
        return quoted(path) + " est trop gros pour une Bible.";
    }
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = posix::readSome(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            const int cause = errno;
            ::close(fd);
            return "impossible de lire " + quoted(path) + " (" + std::strerror(cause) + ").";
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    ::close(fd);
    return {};
}

// The first bytes of a plain file, up to n: what tells its format.
[[nodiscard]] std::string readStart(const std::string& path, std::string& bytes, std::size_t n) {
    int fd = -1;
    struct stat st {};
    if (std::string problem = openPlainFile(path, fd, st); !problem.empty()) return problem;
    bytes.resize(n);
    const std::size_t got = posix::readAt(fd, bytes.data(), n, 0);
    bytes.resize(got);
    ::close(fd);
    return {};
}

// An XML file read as expat parses it, a block at a time: a file that is no
// Bible costs its first blocks, whatever its size.
[[nodiscard]] std::string readXmlFile(const std::string& path, Bible& bible, std::string& format) {
    const int fd = posix::openRetried(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "impossible de lire " + quoted(path) + " (" + std::strerror(errno) + ").";
    std::string block(std::size_t{1} << 20, '\0');
    std::string failure;
    const std::string problem = readXmlBibleInBlocks(
        [&]() -> std::string_view {
            const ssize_t n = posix::readSome(fd, block.data(), block.size());
            if (n < 0) {
                failure = "impossible de lire " + quoted(path) + " (" + std::strerror(errno) + ").";
                return {};
            }
            return std::string_view(block.data(), static_cast<std::size_t>(n));
        },
        bible, format, failure);
    ::close(fd);
    return problem;
}

// The name of the text in the metadata.xml of a Digital Bible Library bundle
// (<identification><name>…</name>), in the folder of the books or the one
// above it (the bundle's, whose p.sfm/ holds the books).
std::string metadataName(const fs::path& folder) {
    std::string xml;
    std::error_code ec;
    const fs::path here = folder / "metadata.xml";
    const fs::path above = fs::weakly_canonical(folder, ec).parent_path() / "metadata.xml";
    const fs::path file = fs::is_regular_file(here, ec) ? here : above;
    if (!fs::is_regular_file(file, ec) || !readWhole(file.string(), xml).empty()) return {};
    const std::size_t identification = xml.find("<identification");
    if (identification == std::string::npos) return {};
    const std::size_t start = xml.find("<name>", identification);
    const std::size_t end = xml.find("</name>", identification);
    if (start == std::string::npos || end == std::string::npos || end < start) return {};
    return osisToText(std::string_view(xml).substr(start + 6, end - start - 6));
}

// The \id text of the first book of the 66 that has one, else of any book.
std::string idName(const std::vector<UsfmBook>& books) {
    for (const bool bibleBooks : {true, false}) {
        for (const auto& b : books) {
            if (!b.idText.empty() && (!bibleBooks || bookOfUsfmCode(b.code))) return b.idText;
        }
    }
    return {};
}

// UTF-16 to UTF-8, a block at a time; an unpaired surrogate is U+FFFD, and
// so is an odd byte at the end. A unit that a block's end cuts, or a high
// surrogate whose pair may start the next block, waits for that block.
class Utf16Decoder {
public:
    explicit Utf16Decoder(bool little) : little_(little) {}

    // Appends the UTF-8 of bytes to out; last: no bytes follow them.
    void decode(std::string_view bytes, std::string& out, bool last) {
        held_.append(bytes);
        const auto unit = [&](std::size_t at) {
            const auto a = static_cast<unsigned char>(held_[at]);
            const auto b = static_cast<unsigned char>(held_[at + 1]);
            return static_cast<char32_t>(little_ ? a | b << 8 : a << 8 | b);
        };
        std::size_t i = 0;
        for (; i + 1 < held_.size(); i += 2) {
            char32_t c = unit(i);
            if (c >= 0xD800 && c < 0xDC00 && i + 3 >= held_.size() && !last) break;
            if (c >= 0xD800 && c < 0xDC00 && i + 3 < held_.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
                i += 2;
            } else if (c >= 0xD800 && c < 0xE000) {
                c = kBadCharacter;
            }
            appendUtf8(out, c);
        }
        if (last && i < held_.size()) {
            appendUtf8(out, kBadCharacter);  // an odd byte at the end
            i = held_.size();
        }
        held_.erase(0, i);
    }

private:
    bool little_;
    std::string held_;  // bytes of a unit or pair not decoded yet
};

// Text in UTF-16 with its byte order mark (FF FE or FE FF), as some editors
// save USFM, in UTF-8 with its mark. Other bytes are returned as they are.
std::string utf16AsUtf8(std::string bytes) {
    const bool little = bytes.starts_with("\xFF\xFE");
    if (!little && !bytes.starts_with("\xFE\xFF")) return bytes;
    std::string utf8;
    utf8.reserve(bytes.size() + bytes.size() / 2);
    Utf16Decoder(little).decode(bytes, utf8, true);
    return utf8;
}

// A USFM file read a block at a time, in UTF-8: UTF-8 as it should be;
// UTF-16 with its byte order mark, as some editors save it; else each byte
// its Windows-1252 character, the code page of older files (\ide CP-1252).
// Whether the file is UTF-8 throughout takes a first reading of it, a block
// at a time too.
class UsfmFile {
public:
    UsfmFile() = default;
    UsfmFile(const UsfmFile&) = delete;
    UsfmFile& operator=(const UsfmFile&) = delete;
    ~UsfmFile() {
        if (fd_ >= 0) ::close(fd_);
    }

    // Reads the file through once, for its encoding.
    [[nodiscard]] std::string open(const std::string& path) {
        path_ = path;
        struct stat st {};
        if (std::string problem = openPlainFile(path, fd_, st); !problem.empty()) return problem;
        if (st.st_size > kLargestFile) return quoted(path) + " est trop gros pour une Bible.";
        block_.resize(kBlock);
        std::string cut;  // the start of a UTF-8 sequence that a block's end cuts
        bool first = true, utf8 = true;
        for (ssize_t n; (n = posix::readSome(fd_, block_.data(), block_.size())) != 0;) {
            if (n < 0) return cannotRead();
            std::string_view bytes(block_.data(), static_cast<std::size_t>(n));
            if (first && (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))) {
                utf16_.emplace(bytes.starts_with("\xFF\xFE"));
            }
            first = false;
            if (utf16_ || !utf8) continue;
            if (!cut.empty()) {
                cut.append(bytes);
                bytes = cut;
            }
            const long left = utf8CutAtEnd(bytes);
            utf8 = left >= 0;
            cut = utf8 ? std::string(bytes.substr(bytes.size() - static_cast<std::size_t>(left))) : std::string();
        }
        windows1252_ = !utf16_ && (!utf8 || !cut.empty());
        // Closed until its text is read: a folder's files wait their turn
        // holding neither a descriptor nor a block.
        ::close(fd_);
        fd_ = -1;
        std::string().swap(block_);
        return {};
    }

    // The next block of the file's text in UTF-8; empty at its end, and on a
    // failure to read, which failure() then says.
    std::string_view next() {
        text_.clear();
        if (fd_ < 0 && !ended_) {
            struct stat st {};
            failure_ = openPlainFile(path_, fd_, st);
            ended_ = !failure_.empty();
            block_.resize(kBlock);
        }
        while (text_.empty() && !ended_) {
            const ssize_t n = posix::readSome(fd_, block_.data(), block_.size());
            if (n < 0) failure_ = cannotRead();
            ended_ = n <= 0;
            const std::string_view bytes(block_.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
            if (utf16_) {
                utf16_->decode(bytes, text_, ended_);
            } else if (windows1252_) {
                for (const char c : bytes) appendUtf8(text_, meantCharacter(static_cast<unsigned char>(c)));
            } else {
                return bytes;
            }
        }
        return text_;
    }

    const std::string& failure() const { return failure_; }

private:
    static constexpr std::size_t kBlock = std::size_t{1} << 20;

    std::string cannotRead() const { return "impossible de lire " + quoted(path_) + " (" + std::strerror(errno) + ")."; }

    std::string path_;
    int fd_ = -1;
    std::optional<Utf16Decoder> utf16_;
    bool windows1252_ = false;
    bool ended_ = false;
    std::string block_;  // the bytes read
    std::string text_;   // their UTF-8, when they are not
    std::string failure_;
};

// The books of USFM files, each read a block at a time, in turn; a book
// found in two of them stops the import.
[[nodiscard]] std::string readUsfmBooks(std::vector<std::unique_ptr<UsfmFile>>& files,
                                        const std::vector<std::string>& names, FileSource& source,
                                        std::vector<UsfmBook>& books) {
    std::vector<std::string> seen;
    for (std::size_t t = 0; t < files.size(); ++t) {
        const std::size_t before = books.size();
        UsfmFile& file = *files[t];
        readUsfm([&file] { return file.next(); }, source.bible, books);
        if (!file.failure().empty()) return file.failure();
        files[t].reset();  // its descriptor and blocks
        for (std::size_t b = before; b < books.size(); ++b) {
            const std::string& code = books[b].code;
            if (std::find(seen.begin(), seen.end(), code) != seen.end()) {
                return "le livre " + code + " se trouve deux fois dans la source (la seconde dans " +
                       quoted(names[t]) + ").";
            }
            seen.push_back(code);
        }
    }
    return {};
}

// The XML files of a folder, one book or more each, as one Bible: a book
// given by two files stops the import with both named.
[[nodiscard]] std::string mergeXmlFiles(const std::vector<std::string>& names, FileSource& source) {
    std::array<std::string, BookCatalogue::kBooks> givenBy;
    std::vector<std::string> formats;
    for (std::size_t t = 0; t < names.size(); ++t) {
        Bible bible;
        std::string format;
        if (std::string problem = readXmlFile(names[t], bible, format); !problem.empty()) {
            source.label.leftAside.push_back(shownName(names[t]) + " : " + problem);
            continue;
        }
        if (std::find(formats.begin(), formats.end(), format) == formats.end()) formats.push_back(format);
        for (std::size_t b = 0; b < BookCatalogue::kBooks; ++b) {
            if (bible.books[b].empty()) continue;
            if (!givenBy[b].empty()) {
                return "le livre " + std::string(kOsisBooks[b]) + " se trouve deux fois dans la source (dans " +
                       quoted(std::string(givenBy[b])) + " et dans " + quoted(std::string(names[t])) + ").";
            }
            givenBy[b] = names[t];
            source.bible.books[b] = std::move(bible.books[b]);
        }
        for (std::string& extra : bible.extra) source.bible.extra.push_back(std::move(extra));
        for (const std::string& where : bible.afterEnd) source.bible.afterEnd.push_back(shownName(names[t]) + ", " + where);
        source.bible.empty += bible.empty;
        source.bible.linked += bible.linked;
        source.bible.misnumbered += bible.misnumbered;
        for (std::string& where : bible.misnumberedFirst) {
            if (source.bible.misnumberedFirst.size() < Bible::kNamed) source.bible.misnumberedFirst.push_back(std::move(where));
        }
        if (source.bible.title.empty()) source.bible.title = bible.title;
    }
    if (formats.empty()) return {};
    source.label.what = formats.front();
    for (std::size_t f = 1; f < formats.size(); ++f) source.label.what += " et " + formats[f];
    return {};
}

// A folder of USFM files, or else of OSIS or Zefania files, a book or more
// each (the format known from each file's content). The other files are
// left aside; those that cannot be read are named.
[[nodiscard]] std::string readFolder(const fs::path& folder, FileSource& source) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entry;
        if (it->is_regular_file(entry)) {
            files.push_back(it->path());
        } else if (it->is_symlink(entry) && !fs::exists(it->path(), entry)) {
            source.label.leftAside.push_back(shownName(it->path().string()) + " : lien vers rien");
        }
    }
    if (ec) return "impossible de lire le dossier " + quoted(folder.string()) + " (" + ec.message() + ").";
    std::sort(files.begin(), files.end());
    std::vector<std::unique_ptr<UsfmFile>> usfm;
    std::vector<std::string> usfmNames, xmlNames;
    for (const fs::path& file : files) {
        // The format from the first bytes; the books are read after, a file
        // at a time.
        std::string start;
        if (std::string problem = readStart(file.string(), start, kFormatBytes); !problem.empty()) {
            source.label.leftAside.push_back(shownName(file.string()) + " : illisible");
            continue;
        }
        if (isUsfm(utf16AsUtf8(start))) {
            auto usfmFile = std::make_unique<UsfmFile>();
            if (std::string problem = usfmFile->open(file.string()); !problem.empty()) {
                source.label.leftAside.push_back(shownName(file.string()) + " : illisible");
                continue;
            }
            usfm.push_back(std::move(usfmFile));
            usfmNames.push_back(file.string());
        } else if (looksLikeXml(start)) {
            xmlNames.push_back(file.string());
        }
    }
    if (!usfm.empty()) {
        std::vector<UsfmBook> books;
        if (std::string problem = readUsfmBooks(usfm, usfmNames, source, books); !problem.empty()) return problem;
        source.bible.title = metadataName(folder);
        if (source.bible.title.empty()) source.bible.title = idName(books);
        source.label.what = "USFM";
        return {};
    }
    if (std::string problem = mergeXmlFiles(xmlNames, source); !problem.empty()) return problem;
    std::sort(source.label.leftAside.begin(), source.label.leftAside.end());
    if (source.label.what.empty()) {
        return "le dossier " + quoted(folder.string()) + " ne contient aucun fichier USFM, OSIS ou Zefania.";
    }
    return {};
}

}  // namespace

std::string readFileSource(const std::string& path, FileSource& source) {
    source = FileSource{};
    source.label.missing = "de la source";
    std::error_code ec;
    const fs::path p(path);
    fs::path named = p;
    if (!named.has_filename()) named = named.parent_path();
    source.fallbackName = fs::weakly_canonical(p, ec).filename().string();
    if (source.fallbackName.empty()) source.fallbackName = named.filename().string();
    const fs::file_status status = fs::status(p, ec);
    if (!fs::exists(status)) return "fichier ou dossier " + quoted(path) + " introuvable.";
    if (fs::is_directory(status)) return readFolder(p, source);
    // The format from the first bytes: XML is read as it is parsed, and a file
    // of neither kind is refused having cost those bytes alone.
    std::string start;
    if (std::string problem = readStart(path, start, kFormatBytes); !problem.empty()) return problem;
    if (!isUsfm(utf16AsUtf8(start)) && looksLikeXml(start)) {
        std::string format;
        if (std::string problem = readXmlFile(path, source.bible, format); !problem.empty()) {
            return quoted(path) + " : " + problem;
        }
        source.label.what = format;
        return {};
    }
    if (!isUsfm(utf16AsUtf8(start))) return quoted(path) + " n'est ni un fichier USFM, ni un fichier OSIS ou Zefania.";
    std::vector<std::unique_ptr<UsfmFile>> file;
    file.push_back(std::make_unique<UsfmFile>());
    if (std::string problem = file.front()->open(path); !problem.empty()) return problem;
    std::vector<UsfmBook> books;
    if (std::string problem = readUsfmBooks(file, {path}, source, books); !problem.empty()) return problem;
    source.bible.title = idName(books);
    source.label.what = "USFM";
    return {};
}

int importFiles(const Request& request, std::ostream& out, std::ostream& err) {
    FileSource source;
    if (const std::string problem = readFileSource(request.source, source); !problem.empty()) {
        return failure(err, problem);
    }
    return writeVersion(source.bible, request, source.label, source.fallbackName, out, err);
}

}  // namespace lumavers::import
