#include "notebook/NotebookEncoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "console/Cp437.h"

namespace lumavers {

namespace {

constexpr std::size_t kBlock = 64 * 1024;

// Checks data[0, size) as UTF-8; a sequence cut short at the end is left for
// the next block: returns how many bytes it holds, or -1 when the data is not
// UTF-8.
long checkBlock(std::string_view data) {
    std::size_t i = 0;
    while (i < data.size()) {
        if (i + 8 <= data.size()) {
            std::uint64_t block;
            std::memcpy(&block, data.data() + i, 8);
            if ((block & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        char32_t c;
        const int length = decodeUtf8At(data, i, c);
        if (length == 0) return -1;
        if (length < 0) return static_cast<long>(data.size() - i);
        i += static_cast<std::size_t>(length);
    }
    return 0;
}

}  // namespace

bool notebookTakesUtf8(const std::string& name) {
    int fd;
    do fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return true;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return true;
    }
    std::vector<char> buffer(kBlock + 4);
    std::size_t carried = 0;  // the start of a character cut at the end of the last block
    bool utf8 = true;
    for (;;) {
        ssize_t n;
        do n = ::read(fd, buffer.data() + carried, kBlock);
        while (n < 0 && errno == EINTR);
        if (n <= 0) break;  // the end, or a file that cannot be read: judged on what was read
        const std::size_t size = carried + static_cast<std::size_t>(n);
        const long left = checkBlock({buffer.data(), size});
        if (left < 0) {
            utf8 = false;
            break;
        }
        carried = static_cast<std::size_t>(left);
        std::memmove(buffer.data(), buffer.data() + size - carried, carried);
    }
    ::close(fd);
    return utf8;
}

}  // namespace lumavers
