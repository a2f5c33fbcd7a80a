#include "import/ModuleFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "files/Posix.h"
#include "text/CaseRules.h"

namespace lumavers::import {

namespace {

namespace fs = std::filesystem;

// No index of a Bible comes near this; a larger one is not read.
constexpr off_t kLargestIndex = off_t{64} << 20;
// Nor a verse: libsword allocates what the index of a zText4 module says.
constexpr std::uint64_t kLargestVerse = std::uint64_t{16} << 20;

std::optional<std::uint64_t> sizeOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

// The bytes of a plain file, none when it is missing or too large.
std::optional<std::string> readIndex(const fs::path& file) {
    const int fd = posix::openRetried(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kLargestIndex) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = posix::readSome(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

// A little-endian number of width bytes at bytes[at].
std::uint64_t number(std::string_view bytes, std::size_t at, int width) {
    std::uint64_t n = 0;
    for (int k = width - 1; k >= 0; --k) n = n << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
    return n;
}

std::string damaged(const fs::path& index) {
    return "l'index « " + index.string() + " » du module est abîmé : il désigne des données au-delà de la fin de son "
           "fichier.";
}

// RawText (an entry: start 4 bytes, size 2) and RawText4 (start 4, size 4):
// libsword allocates a verse's size as the index says.
[[nodiscard]] std::string checkRaw(const fs::path& folder, int sizeWidth) {
    for (const char* testament : {"ot", "nt"}) {
        const fs::path index = folder / (std::string(testament) + ".vss");
        const auto data = sizeOf(folder / testament);
        const auto entries = readIndex(index);
        if (!data || !entries) continue;
        const std::size_t width = 4 + static_cast<std::size_t>(sizeWidth);
        for (std::size_t at = 0; at + width <= entries->size(); at += width) {
            const std::uint64_t start = number(*entries, at, 4);
            const std::uint64_t size = number(*entries, at + 4, sizeWidth);
            if (size > 0 && start + size > *data) return damaged(index);
        }
    }
    return {};
}

// zText and zText4: blocks (offset 4, compressed size 4, size 4) in .?zs, the
// compressed data in .?zz, verses (block 4, start 4, size 2 or 4) in .?zv.
// libsword allocates a block's compressed size and a verse's size as the
// index says.
[[nodiscard]] std::string checkCompressed(const fs::path& folder, int sizeWidth) {
    for (const char* testament : {"ot", "nt"}) {
        for (const char kind : {'b', 'c', 'v'}) {
            const std::string stem = std::string(testament) + "." + kind;
            const fs::path blockIndex = folder / (stem + "zs");
            const fs::path verseIndex = folder / (stem + "zv");
            const auto data = sizeOf(folder / (stem + "zz"));
            const auto blocks = readIndex(blockIndex);
            if (!data || !blocks) continue;
            std::size_t blockCount = 0;
            for (std::size_t at = 0; at + 12 <= blocks->size(); at += 12, ++blockCount) {
                const std::uint64_t offset = number(*blocks, at, 4);
                const std::uint64_t compressed = number(*blocks, at + 4, 4);
                if (offset + compressed > *data) return damaged(blockIndex);
            }
            // A block's uncompressed size in the index is not always right
            // (FreCrampon's are not): a verse is checked against its block's
            // number and a bound of its own.
            const auto verses = readIndex(verseIndex);
            if (!verses) continue;
            const std::size_t width = 8 + static_cast<std::size_t>(sizeWidth);
            for (std::size_t at = 0; at + width <= verses->size(); at += width) {
                const std::uint64_t block = number(*verses, at, 4);
                const std::uint64_t size = number(*verses, at + 8, sizeWidth);
                if (size > 0 && (block >= blockCount || size > kLargestVerse)) return damaged(verseIndex);
            }
        }
    }
    return {};
}

}  // namespace

std::string checkModuleFiles(const std::string& dataFolder, std::string_view driver) {
    std::error_code ec;
    const fs::path folder(dataFolder);
    if (!fs::is_directory(folder, ec)) return {};
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::file_status status = fs::status(it->path(), ec);
        if (ec || (!fs::is_regular_file(status) && !fs::is_directory(status))) {
            return "le fichier « " + it->path().string() +
                   " » du module n'est pas un fichier ordinaire : il n'est pas lu.";
        }
    }
    const std::string kind = lowerCase(driver);
    if (kind == "rawtext") return checkRaw(folder, 2);
    if (kind == "rawtext4") return checkRaw(folder, 4);
    if (kind == "ztext") return checkCompressed(folder, 2);
    if (kind == "ztext4") return checkCompressed(folder, 4);
    return {};
}

}  // namespace lumavers::import
