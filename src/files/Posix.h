// System calls that a signal can interrupt, each retried when it does (the
// signal handlers are installed without SA_RESTART, so that a blocking read
// of the keyboard returns). Only read, pread, write, open, openat and flock
// are called, nothing that allocates or takes a lock of the C library: every
// function here is safe in a signal handler (flock is not in POSIX's list of
// such functions, but on Linux it is one system call, as the others are).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lumavers::posix {

// One read of up to n bytes: how many (0 at the end), or -1 with errno set.
ssize_t readSome(int fd, char* into, std::size_t n);

// Reads up to n bytes at offset, as many as the file has: how many were read
// (fewer at the end, or at an error, errno then set).
std::size_t readAt(int fd, char* into, std::size_t n, std::int64_t offset);

// Writes all of text: true, or false with errno set when a write fails (a
// write that writes nothing counts as failed).
bool writeAll(int fd, std::string_view text);

// open(path, flags, mode): the descriptor, or -1 with errno set.
int openRetried(const char* path, int flags, mode_t mode = 0);

// openat(folder, path, flags, mode): the descriptor, or -1 with errno set.
int openatRetried(int folder, const char* path, int flags, mode_t mode = 0);

// flock(fd, operation): 0, or -1 with errno set (EWOULDBLOCK for a lock held
// elsewhere when operation has LOCK_NB).
int flockRetried(int fd, int operation);

}  // namespace lumavers::posix
