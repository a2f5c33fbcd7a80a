#include "files/TextFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include "files/Posix.h"
#include "text/NumberedError.h"

namespace lumavers {

namespace {
constexpr int kOtherFailure = 51;

// The pending record, where a signal handler can reach it: the descriptor
// (-1: none) and the size its file had when the record began.
volatile std::sig_atomic_t gRecordFd = -1;
volatile off_t gRecordSize = 0;

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Opens the notebook: a link is followed only when the user owns it. The
// link is looked at again once followed, so that one swapped in between is
// caught too. -1 with errno set on failure; `refused` for a link refused.
int openFollowingOwnLinks(const std::string& name, int flags, bool& refused) {
    refused = false;
    const int fd = posix::openRetried(name.c_str(), flags | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != ELOOP) return fd;
    const auto ownLink = [&name](struct stat& link) {
        return ::lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && link.st_uid == ::geteuid();
    };
    struct stat before {}, after {}, target {}, opened {};
    if (!ownLink(before)) {
        refused = true;
        return -1;
    }
    const int followed = posix::openRetried(name.c_str(), flags, 0666);
    if (followed < 0) return followed;
    if (!ownLink(after) || !sameFile(before, after) || ::stat(name.c_str(), &target) != 0 ||
        ::fstat(followed, &opened) != 0 || !sameFile(target, opened)) {
        ::close(followed);
        refused = true;
        return -1;
    }
    return followed;
}
}  // namespace

int errorNumberForErrno(int err, bool openingForRead) {
    switch (err) {
    case ENOENT: return openingForRead ? 53 : 76;
    case ENOTDIR: return 76;
    case EACCES:
    case EPERM:
    case EROFS: return 70;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 61;
    case EMFILE:
    case ENFILE: return 67;
    case EIO: return 57;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return 64;
    case EISDIR:
    case ELOOP: return 75;
    case ENXIO:
    case ENODEV:
    case EPIPE: return 68;
    case EEXIST: return 58;
    case ENOMEM: return 7;
    default: return kOtherFailure;
    }
}

bool isPlainFile(const std::string& name) {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int openPlainFileToRead(const std::string& name, FileGuard guard) {
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    bool refused = false;
    const int fd = guard == FileGuard::OwnLinks ? openFollowingOwnLinks(name, kFlags, refused)
                                                : posix::openRetried(name.c_str(), kFlags);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A UTF-8 byte-order mark that an editor put at the start of a file is no
// text: left there, it would hide the verse number of the first line.
void TextFiles::skipByteOrderMark(Channel& ch) {
    if (!ch.atStart || ch.end == ch.begin) return;
    ch.atStart = false;
    if (ch.end - ch.begin >= 3 && std::memcmp(ch.buffer.data() + ch.begin, "\xEF\xBB\xBF", 3) == 0) ch.begin += 3;
}

TextFiles::TextFiles(std::size_t largestRead) : largestRead_(std::max(largestRead, kBlock)) {}
TextFiles::~TextFiles() { closeAll(); }

TextFiles::Channel& TextFiles::openChannel(int channel, std::source_location where) {
    if (channel < 1 || channel > kChannels) throw NumberedError(52, where);
    Channel& ch = channels_[static_cast<std::size_t>(channel - 1)];
    if (ch.fd < 0) throw NumberedError(52, where);
    return ch;
}

bool TextFiles::isOpen(int channel) const {
    return channel >= 1 && channel <= kChannels && channels_[static_cast<std::size_t>(channel - 1)].fd >= 0;
}

void TextFiles::open(const std::string& name, int channel, FileMode mode, FileGuard guard,
                     std::source_location where) {
    if (channel < 1 || channel > kChannels) throw NumberedError(52, where);
    Channel& ch = channels_[static_cast<std::size_t>(channel - 1)];
    if (ch.fd >= 0) throw NumberedError(55, where);
    if (name.empty() || name.find('\0') != std::string::npos) throw NumberedError(64, where, name);
    // Non-blocking only while opening: a named pipe must not hang the program.
    int flags = O_CLOEXEC | O_NONBLOCK;
    switch (mode) {
    case FileMode::Read: flags |= O_RDONLY; break;
    // A guarded file is cut only once it is known to be the user's own.
    case FileMode::Write: flags |= O_WRONLY | O_CREAT | (guard == FileGuard::OwnFile ? 0 : O_TRUNC); break;
    case FileMode::Append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    }
    int fd = -1;
    if (guard == FileGuard::OwnLinks) {
        bool refused = false;
        fd = openFollowingOwnLinks(name, flags, refused);
        if (refused) throw NumberedError(75, where, name);
    } else {
        fd = posix::openRetried(name.c_str(), flags | (guard == FileGuard::OwnFile ? O_NOFOLLOW : 0), 0666);
    }
    if (fd < 0) throw NumberedError(errorNumberForErrno(errno, mode == FileMode::Read), where, name);
    // What is read must be a file: a folder, a pipe or a device (/dev/zero
    // would be one endless line) is refused. Writing to a device is allowed.
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    const auto refuse = [fd, where, &name](int number) {
        ::close(fd);
        throw NumberedError(number, where, name);
    };
    if (known && (S_ISDIR(info.st_mode) || (mode == FileMode::Read && !S_ISREG(info.st_mode)))) refuse(75);
    if (guard == FileGuard::OwnFile) {
        if (!known) refuse(errorNumberForErrno(errno, false));
        if (info.st_uid != ::geteuid()) refuse(70);
        if (S_ISREG(info.st_mode) && info.st_nlink > 1) refuse(75);
        if (mode == FileMode::Write && S_ISREG(info.st_mode) && info.st_size > 0 && ::ftruncate(fd, 0) != 0) {
            refuse(errorNumberForErrno(errno, false));
        }
    }
    // O_NONBLOCK changes nothing for a plain file, so only another kind of
    // file pays the two calls (a search opens a file some 250 times).
    if (!known || !S_ISREG(info.st_mode)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    ch.fd = fd;
    ch.name = name;
    ch.mode = mode;
    ch.begin = ch.end = 0;
    ch.atStart = mode == FileMode::Read;
    if (mode == FileMode::Read) {
        const auto size = known ? static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)) : 0;
        const std::size_t room = std::clamp(size, kBlock, largestRead_) + kReadSlack;
        // Grown for this file, or brought back from a line longer than a read.
        if (ch.buffer.size() < room || ch.buffer.size() > largestRead_ + kReadSlack) {
            ch.buffer.resize(room);
            ch.buffer.shrink_to_fit();
        }
    }
}

void TextFiles::readLine(int channel, std::string& line, std::source_location where) {
    Channel& ch = openChannel(channel, where);
    if (ch.mode != FileMode::Read) throw NumberedError(54, where, ch.name);
    line.clear();
    bool gotAny = false;
    for (;;) {
        const char* from = ch.buffer.data() + ch.begin;
        const std::size_t available = ch.end - ch.begin;
        if (const void* nl = std::memchr(from, '\n', available)) {
            const auto length = static_cast<std::size_t>(static_cast<const char*>(nl) - from);
            line.append(from, length);
            ch.begin += length + 1;
            break;
        }
        line.append(from, available);
        gotAny = gotAny || available > 0;
        ch.begin = ch.end = 0;
        const ssize_t n = posix::readSome(ch.fd, ch.buffer.data(), ch.buffer.size() - kReadSlack);
        if (n < 0) throw NumberedError(errorNumberForErrno(errno, true), where, ch.name);
        if (n == 0) {
            if (!gotAny) throw NumberedError(62, where, ch.name);
            break;  // a last line without its line end
        }
        ch.end = static_cast<std::size_t>(n);
        skipByteOrderMark(ch);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

std::string_view TextFiles::buffered(int channel, std::source_location where) {
    Channel& ch = openChannel(channel, where);
    if (ch.mode != FileMode::Read) throw NumberedError(54, where, ch.name);
    return {ch.buffer.data() + ch.begin, ch.end - ch.begin};
}

void TextFiles::consume(int channel, std::size_t n) {
    if (channel < 1 || channel > kChannels) return;
    Channel& ch = channels_[static_cast<std::size_t>(channel - 1)];
    ch.begin += std::min(n, ch.end - ch.begin);
}

bool TextFiles::readMore(int channel, std::source_location where) {
    Channel& ch = openChannel(channel, where);
    if (ch.mode != FileMode::Read) throw NumberedError(54, where, ch.name);
    const std::size_t kept = ch.end - ch.begin;
    if (ch.begin > 0) std::memmove(ch.buffer.data(), ch.buffer.data() + ch.begin, kept);
    ch.begin = 0;
    ch.end = kept;
    if (kept == ch.buffer.size() - kReadSlack) ch.buffer.resize(2 * kept + kReadSlack);
    const ssize_t n = posix::readSome(ch.fd, ch.buffer.data() + kept, ch.buffer.size() - kReadSlack - kept);
    if (n < 0) throw NumberedError(errorNumberForErrno(errno, true), where, ch.name);
    ch.end = kept + static_cast<std::size_t>(n);
    skipByteOrderMark(ch);
    return n > 0;
}

std::string TextFiles::readLine(int channel, std::source_location where) {
    std::string line;
    readLine(channel, line, where);
    return line;
}

void TextFiles::writeAll(Channel& ch, std::string_view text, std::source_location where) {
    if (ch.mode == FileMode::Read) throw NumberedError(54, where, ch.name);
    if (!posix::writeAll(ch.fd, text)) throw NumberedError(errorNumberForErrno(errno, false), where, ch.name);
}

void TextFiles::writeText(int channel, std::string_view text, std::source_location where) {
    writeAll(openChannel(channel, where), text, where);
}

void TextFiles::writeLine(int channel, std::string_view text, std::source_location where) {
    Channel& ch = openChannel(channel, where);
    // One write for the line and its end, so a line never reaches the file half.
    std::string whole;
    whole.reserve(text.size() + 2);
    whole.append(text);
    whole.append("\r\n");
    writeAll(ch, whole, where);
}

void TextFiles::close(int channel) {
    if (channel < 1 || channel > kChannels) return;
    Channel& ch = channels_[static_cast<std::size_t>(channel - 1)];
    if (ch.fd >= 0 && ch.fd == gRecordFd) keepRecord();
    if (ch.fd >= 0) ::close(ch.fd);
    ch.fd = -1;
    ch.begin = ch.end = 0;
}

void TextFiles::closeAll() {
    for (int c = 1; c <= kChannels; ++c) close(c);
}

FileIdentity TextFiles::beginRecord(int channel, bool waitForOthers, std::source_location where) {
    keepRecord();
    const int fd = openChannel(channel, where).fd;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return {};
    waitForLock(fd, waitForOthers, where);
    // The size under the lock: another program may have added a record while
    // this one waited.
    if (::fstat(fd, &info) != 0) {
        ::flock(fd, LOCK_UN);
        return {};
    }
    gRecordSize = info.st_size;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    gRecordFd = fd;
    return {true, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size)};
}

void TextFiles::waitForLock(int fd, bool wait, std::source_location where) {
    constexpr long kPauseNs = 20'000'000;
    for (long waited = 0;;) {
        if (posix::flockRetried(fd, LOCK_EX | LOCK_NB) == 0) return;
        if (errno != EWOULDBLOCK) return;  // no locks here (ENOLCK...): written as before
        if (!wait || waited >= kRecordLockWait * 1'000'000'000L) {
            throw NumberedError(70, where, channelNamed(fd));
        }
        struct timespec pause {0, kPauseNs};
        ::nanosleep(&pause, nullptr);
        waited += kPauseNs;
    }
}

std::string TextFiles::channelNamed(int fd) const {
    for (const Channel& ch : channels_) {
        if (ch.fd == fd) return ch.name;
    }
    return {};
}

void TextFiles::abandonRecord() {
    const int fd = gRecordFd;
    abandonPendingRecord();
    if (fd >= 0) ::flock(fd, LOCK_UN);
}

void TextFiles::keepRecord() {
    const int fd = gRecordFd;
    gRecordFd = -1;
    if (fd >= 0) ::flock(fd, LOCK_UN);
}

// The lock is kept: abandonRecord gives it back once the file is cut, and a
// program that dies gives it back with its files. The record stays pending
// until the file is cut: a signal handler that comes in between cuts it too
// (to the same size) rather than finding nothing to cut.
void abandonPendingRecord() noexcept {
    const int fd = gRecordFd;
    if (fd < 0) return;
    int rc;
    do rc = ::ftruncate(fd, gRecordSize);
    while (rc != 0 && errno == EINTR);
    gRecordFd = -1;
}

}  // namespace lumavers
