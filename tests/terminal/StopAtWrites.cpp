// Preloaded (LD_PRELOAD) into the program by the real-terminal tests: after
// each write to the file named by LV_STOP_AT_WRITES_TO, the process stops
// itself (SIGSTOP) until it is sent SIGCONT. A test can then send a signal
// while a record is being written, wherever the load of the machine would
// have put the program: it waits for the stop, signals, and lets it go on.
// Without the variable, or for any other file, write is libc's.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace {

using Write = ssize_t (*)(int, const void*, size_t);

Write realWrite() {
    static const Write real = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    return real;
}

// The file is looked up at each write: the program may make it, or a test
// put another in its place.
bool writesToWatchedFile(int fd) {
    const char* name = std::getenv("LV_STOP_AT_WRITES_TO");
    if (name == nullptr || *name == '\0') return false;
    struct stat watched {}, written {};
    return ::stat(name, &watched) == 0 && ::fstat(fd, &written) == 0 && watched.st_dev == written.st_dev &&
           watched.st_ino == written.st_ino;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size) {
    const ssize_t written = realWrite()(fd, data, size);
    if (written > 0 && writesToWatchedFile(fd)) ::kill(::getpid(), SIGSTOP);
    return written;
}
