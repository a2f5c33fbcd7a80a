/*
 * Works out a per-user folder from the environment, and replaces a file by filling a temporary
 * sibling and renaming it into place.
 */
#include "files/UserFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "files/Posix.h"

namespace lumavers {

std::string userFolder(const char* variable, std::string_view fallback) {
    const char* set = std::getenv(variable);
    // A relative or empty value counts as unset, so HOME is tried next.
    if (set != nullptr && set[0] == '/') return std::string(set) + "/lumavers";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/" + std::string(fallback) + "/lumavers";
    return {};
}

bool writeWhole(const std::string& path, std::string_view text, mode_t mode) {
    std::error_code ec;
    // ec goes unread: if the folder is still missing, mkstemp fails below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    // fchmod sets mode exactly, whatever the umask; fsync must precede the rename.
    const bool written = ::fchmod(fd, mode) == 0 && posix::writeAll(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (written && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

}  // namespace lumavers
