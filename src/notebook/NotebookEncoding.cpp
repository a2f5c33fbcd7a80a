#include "notebook/NotebookEncoding.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "files/Posix.h"
#include "text/Cp437.h"

namespace lumavers {

namespace {

constexpr std::size_t kBlock = 1024 * 1024;

constexpr std::size_t kWindow = 64;

// Whether some byte of the window (kWindow bytes, and one more behind them
// that can be read) is a lead byte followed by a continuation byte.
bool mayHoldSequence(const char* window) {
    unsigned found = 0;
    for (std::size_t k = 0; k < kWindow; ++k) {
        const auto b = static_cast<unsigned char>(window[k]);
        const auto next = static_cast<unsigned char>(window[k + 1]);
        found |= static_cast<unsigned>(static_cast<unsigned char>(b - 0xC2) <= 0xF4 - 0xC2) &
                 static_cast<unsigned>((next & 0xC0) == 0x80);
    }
    return found != 0;
}

// Judges text from `at` to `end` byte by byte: 1 when a valid sequence
// begins there, else 0 with `at` moved to `end`, or to where a sequence cut
// short by the end of text begins.
int judgePrecisely(std::string_view text, std::size_t& at, std::size_t end, bool& highByte) {
    for (;;) {
        at += firstNonAscii(text.substr(at, end - at));
        if (at >= end) return 0;
        char32_t c;
        const int length = decodeUtf8At(text, at, c);
        if (length < 0) return 0;  // cut by the end of what was read
        if (length > 1) return 1;
        highByte = true;
        ++at;
    }
}

// Goes on judging from `from` to `size`; returns where a sequence cut short by
// `size` begins, or where the judging stopped (size, or earlier once a valid
// sequence settles it).
std::int64_t judgeBytes(int fd, std::int64_t from, std::int64_t size, bool& highByte, bool& sequence) {
    std::vector<char> buffer(kBlock + 4);
    std::size_t carried = 0;  // bytes of a sequence cut by the end of the last block
    std::int64_t at = from;   // the file offset of buffer[0]
    while (!sequence && at + static_cast<std::int64_t>(carried) < size) {
        const auto want = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(kBlock), size - at - static_cast<std::int64_t>(carried)));
        const std::size_t got = posix::readAt(fd, buffer.data() + carried, want, at + static_cast<std::int64_t>(carried));
        if (got == 0) break;
        const std::string_view text(buffer.data(), carried + got);
        std::size_t i = 0;
        // Windows where no lead byte is followed by a continuation byte hold
        // no sequence: they are passed whole, which a CP437 notebook mostly
        // is. The others, and the end, are looked at byte by byte.
        while (i + kWindow < text.size()) {
            const std::size_t end = i + kWindow;
            if (!mayHoldSequence(text.data() + i)) {
                highByte = highByte || firstNonAscii(text.substr(i, kWindow)) < kWindow;
                i = end;
                continue;
            }
            if (judgePrecisely(text, i, end, highByte) != 0) {
                sequence = true;
                return size;
            }
            if (i < end) break;  // a sequence cut by the end of what was read
        }
        if (judgePrecisely(text, i, text.size(), highByte) != 0) {
            sequence = true;
            return size;
        }
        carried = text.size() - i;
        std::memmove(buffer.data(), buffer.data() + i, carried);
        at += static_cast<std::int64_t>(i);
    }
    return at;
}

}  // namespace

NotebookTail judgeNotebook(const std::string& name, const FileIdentity& held, NotebookVerdict& verdict) {
    if (!held.plain) {
        verdict = {};
        return {};
    }
    const int fd = openPlainFileToRead(name, FileGuard::OwnLinks);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || static_cast<std::uint64_t>(info.st_dev) != held.device ||
        static_cast<std::uint64_t>(info.st_ino) != held.inode) {
        if (fd >= 0) ::close(fd);
        verdict = {};
        return {};
    }
    const std::int64_t size = held.size;
    std::array<char, 16> last{};
    bool same = verdict.valid && verdict.device == held.device && verdict.inode == held.inode && verdict.size <= size;
    if (same) {
        const int n = static_cast<int>(posix::readAt(fd, last.data(), static_cast<std::size_t>(verdict.lastLength),
                                              verdict.size - verdict.lastLength));
        same = n == verdict.lastLength && std::equal(last.begin(), last.begin() + n, verdict.last.begin());
    }
    if (!same) verdict = {true, held.device, held.inode, 0, 0, false, false, {}, 0};
    if (!verdict.sequence) verdict.resumeAt = judgeBytes(fd, verdict.resumeAt, size, verdict.highByte, verdict.sequence);
    verdict.size = size;
    verdict.lastLength = static_cast<int>(std::min<std::int64_t>(size, static_cast<std::int64_t>(last.size())));
    verdict.lastLength = static_cast<int>(
        posix::readAt(fd, verdict.last.data(), static_cast<std::size_t>(verdict.lastLength), size - verdict.lastLength));
    ::close(fd);

    NotebookTail tail;
    tail.utf8 = verdict.sequence || !verdict.highByte;
    if (verdict.lastLength > 0) {
        const char end = verdict.last[static_cast<std::size_t>(verdict.lastLength - 1)];
        tail.lineEnd = end == '\n' ? "" : end == '\r' ? "\n" : "\r\n";
    }
    return tail;
}

}  // namespace lumavers
