/*
 * Each call is made again while it fails with EINTR; the two transfer loops also carry on after a
 * short count, and no state is kept between calls.
 */
#include "files/Posix.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace lumavers::posix {

ssize_t readSome(int fd, char* into, std::size_t n) {
    ssize_t got;
    // errno counts only after a negative result, since a success may leave an old value there.
    do got = ::read(fd, into, n);
    while (got < 0 && errno == EINTR);
    return got;
}

std::size_t readAt(int fd, char* into, std::size_t n, std::int64_t offset) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd, into + done, n - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        // The end and an error both stop here, with the bytes already read still counted.
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        // Part of the text may already be written when this fails.
        if (n <= 0) return false;
        // If 3 of 10 bytes went out, the next write sends the other 7.
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

int openRetried(const char* path, int flags, mode_t mode) {
    int fd;
    do fd = ::open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int openatRetried(int folder, const char* path, int flags, mode_t mode) {
    int fd;
    do fd = ::openat(folder, path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Without LOCK_NB, a signal does not end the wait for the lock.
int flockRetried(int fd, int operation) {
    int rc;
    do rc = ::flock(fd, operation);
    while (rc != 0 && errno == EINTR);
    return rc;
}

}  // namespace lumavers::posix
