// Part of a test run in a child process, for what must not reach the test
// process itself: a limit on the size of files, or the rights of an ordinary
// user (as root, permissions do not hold, so a read-only folder is no fault).
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>

namespace lumavers::test {

// The user and group "nobody".
inline constexpr uid_t kNobody = 65534;

struct ChildSettings {
    bool ordinaryUser = false;  // as root: run as nobody
    long fileSizeLimit = -1;    // bytes a file may grow to (then writes fail: EFBIG); -1: no limit
    long moreMemory = -1;       // bytes of address space the child may take on top of what it has; -1: no limit
};

// The address space the process holds now, in bytes, and the part of it in
// memory.
inline long addressSpaceInUse() {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * ::sysconf(_SC_PAGESIZE);
}
inline long memoryInUse() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

enum class ChildOutcome { Passed, Failed, NoOrdinaryUser };

// Runs body in a forked child with the settings. The failures of the child's
// expectations are printed by the child and make the outcome Failed.
inline ChildOutcome runInChild(const ChildSettings& settings, const std::function<void()>& body) {
    constexpr int kNoOrdinaryUser = 77;
    // Only the child's own failures count: the test may have failed before.
    const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
    const int partsBefore = result.total_part_count();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return ChildOutcome::Failed;
    if (pid == 0) {
        if (settings.ordinaryUser && ::geteuid() == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
                ::_exit(kNoOrdinaryUser);
            }
        }
        if (settings.fileSizeLimit >= 0) {
            std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of ending the process
            const rlimit limit{static_cast<rlim_t>(settings.fileSizeLimit), static_cast<rlim_t>(settings.fileSizeLimit)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(1);
        }
        if (settings.moreMemory >= 0) {
            const auto bytes = static_cast<rlim_t>(addressSpaceInUse() + settings.moreMemory);
            const rlimit limit{bytes, bytes};
            if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(1);
        }
        body();
        bool failed = false;
        for (int n = partsBefore; n < result.total_part_count(); ++n) failed = failed || result.GetTestPartResult(n).failed();
        std::fflush(nullptr);
        ::_exit(failed ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoOrdinaryUser) return ChildOutcome::NoOrdinaryUser;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildOutcome::Passed : ChildOutcome::Failed;
}

}  // namespace lumavers::test
