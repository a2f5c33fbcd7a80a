// The read and write calls of the program, each retried when a signal
// interrupts it (the signal handlers are installed without SA_RESTART, so
// that a blocking read of the keyboard returns). Only read, pread and write
// are called: every function here is safe in a signal handler.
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

}  // namespace lumavers::posix
