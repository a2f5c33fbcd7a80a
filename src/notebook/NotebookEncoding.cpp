#include "notebook/NotebookEncoding.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "console/Cp437.h"
#include "console/TextFile.h"

namespace lumavers {

namespace {

constexpr std::size_t kBlock = 64 * 1024;

}  // namespace

bool notebookTakesUtf8(const std::string& name) {
    const int fd = openPlainFileToRead(name);
    if (fd < 0) return true;
    std::vector<char> buffer(kBlock + 4);
    std::size_t carried = 0;  // the start of a character cut at the end of the last block
    bool utf8 = true;
    for (;;) {
        ssize_t n;
        do n = ::read(fd, buffer.data() + carried, kBlock);
        while (n < 0 && errno == EINTR);
        if (n <= 0) break;  // the end, or a file that cannot be read: judged on what was read
        const std::size_t size = carried + static_cast<std::size_t>(n);
        const long left = utf8CutAtEnd({buffer.data(), size});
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
