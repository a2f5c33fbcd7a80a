// Preloaded (LD_PRELOAD) into the program by the real-terminal tests: after
// each write to the file named by LV_STOP_AT_WRITES_TO, and before each cut
// of it (ftruncate), the process stops itself (SIGSTOP) until it is sent
// SIGCONT, having first added a line to the file named by LV_STOP_LOG
// ("write SIZE" or "cut SIZE"). A test can then send a signal at a chosen
// point of a save, wherever the load of the machine would have put the
// program: it waits for the stop, signals, and lets it go on. Without the
// variable, or for any other file, write and ftruncate are libc's.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdlib>

namespace {

using Write = ssize_t (*)(int, const void*, size_t);
using Truncate = int (*)(int, off_t);

// Looked up once loaded, not in a signal handler, where dlsym may not be called.
Write realWrite = nullptr;
Truncate realTruncate = nullptr;

__attribute__((constructor)) void findLibcFunctions() {
    realWrite = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    realTruncate = reinterpret_cast<Truncate>(dlsym(RTLD_NEXT, "ftruncate"));
}

// The file is looked up each time: the program may make it, or a test put
// another in its place.
bool isWatchedFile(int fd) {
    const char* name = std::getenv("LV_STOP_AT_WRITES_TO");
    if (name == nullptr || *name == '\0') return false;
    struct stat watched {}, used {};
    return ::stat(name, &watched) == 0 && ::fstat(fd, &used) == 0 && watched.st_dev == used.st_dev &&
           watched.st_ino == used.st_ino;
}

// Only calls that a signal handler may make: a cut happens in one.
void stopHere(const char* what, int fd) {
    if (const char* log = std::getenv("LV_STOP_LOG"); log != nullptr && *log != '\0') {
        struct stat used {};
        ::fstat(fd, &used);
        char line[64];
        std::size_t length = 0;
        while (*what != '\0') line[length++] = *what++;
        line[length++] = ' ';
        char digits[24];
        std::size_t count = 0;
        for (auto size = static_cast<unsigned long long>(used.st_size); count == 0 || size > 0; size /= 10) {
            digits[count++] = static_cast<char>('0' + size % 10);
        }
        while (count > 0) line[length++] = digits[--count];
        line[length++] = '\n';
        const int out = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (out >= 0) {
            realWrite(out, line, length);
            ::close(out);
        }
    }
    ::kill(::getpid(), SIGSTOP);
}

}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size) {
    if (realWrite == nullptr) findLibcFunctions();  // called before this library's constructor
    const ssize_t written = realWrite(fd, data, size);
    if (written > 0 && isWatchedFile(fd)) stopHere("write", fd);
    return written;
}

extern "C" int ftruncate(int fd, off_t length) {
    if (realTruncate == nullptr) findLibcFunctions();
    if (isWatchedFile(fd)) stopHere("cut", fd);
    return realTruncate(fd, length);
}
