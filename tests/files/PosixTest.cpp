#include <gtest/gtest.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "files/Posix.h"

namespace lumavers {
namespace {

volatile std::sig_atomic_t gInterrupted = 0;
extern "C" void noteSignal(int) { gInterrupted = 1; }

// Whether the thread tid of this process sleeps in the kernel (state S).
bool asleep(pid_t tid) {
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/stat");
    const std::string stat{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t name = stat.rfind(')');  // the state follows the name in parentheses
    return name != std::string::npos && name + 2 < stat.size() && stat[name + 2] == 'S';
}

// fd, closed when it is one: the result of an open, with nothing left open.
int closed(int fd) {
    if (fd >= 0) ::close(fd);
    return fd;
}

void waitUntil(const std::function<bool()>& done) {
    while (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A call that waits (the open of a FIFO with no writer yet, a lock held through
// another descriptor, a read of an empty pipe) is interrupted by a signal whose handler was installed
// without SA_RESTART, as the program's are: it must wait on until let go,
// not fail with EINTR.
TEST(PosixTest, CallsThatWaitGoOnAfterASignal) {
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    const int held = ::open("lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    const int waiting = ::open("lock", O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_GE(waiting, 0);
    int pipeEnds[2];
    ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
    int writer = -1;
    const auto openWriter = [&] { writer = ::open("fifo", O_WRONLY | O_NONBLOCK | O_CLOEXEC); };
    struct Case {
        const char* what;
        std::function<int()> call;  // its result: -1 for a failure
        std::function<void()> letGo;
    };
    const Case cases[] = {
        {"openRetried of a FIFO", [] { return closed(posix::openRetried("fifo", O_RDONLY | O_CLOEXEC)); },
         openWriter},
        {"openatRetried of a FIFO",
         [] { return closed(posix::openatRetried(AT_FDCWD, "fifo", O_RDONLY | O_CLOEXEC)); }, openWriter},
        {"flockRetried of a file locked elsewhere",
         [&] {
             return ::flock(held, LOCK_EX) == 0 ? posix::flockRetried(waiting, LOCK_EX) : -1;
         },
         [&] { ::flock(held, LOCK_UN); }},
        {"readSome of an empty pipe",
         [&] {
             char byte;
             return static_cast<int>(posix::readSome(pipeEnds[0], &byte, 1));
         },
         [&] { posix::writeAll(pipeEnds[1], "x"); }},
    };

    struct sigaction note {};
    struct sigaction saved {};
    note.sa_handler = noteSignal;
    sigemptyset(&note.sa_mask);
    ASSERT_EQ(::sigaction(SIGUSR1, &note, &saved), 0);
    const pid_t tid = static_cast<pid_t>(::syscall(SYS_gettid));
    const pthread_t self = ::pthread_self();
    for (const Case& c : cases) {
        gInterrupted = 0;
        std::thread other([&] {
            waitUntil([&] { return asleep(tid); });
            ::pthread_kill(self, SIGUSR1);
            // Asleep again after the handler: in the call retried (or, had
            // it failed, in the join below).
            waitUntil([&] { return gInterrupted != 0 && asleep(tid); });
            c.letGo();
        });
        const int result = c.call();
        const int error = errno;
        other.join();
        EXPECT_EQ(gInterrupted, 1) << c.what;
        EXPECT_GE(result, 0) << c.what << ": " << std::strerror(error);
        closed(writer);
        writer = -1;
        ::flock(waiting, LOCK_UN);
    }
    ::sigaction(SIGUSR1, &saved, nullptr);
    for (const int fd : {held, waiting, pipeEnds[0], pipeEnds[1]}) ::close(fd);
}

}  // namespace
}  // namespace lumavers
