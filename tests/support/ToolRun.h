// Runs a command-line tool of the project as a user runs it, with its
// standard input empty and its output and messages kept.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace lumavers::test {

struct ToolRun {
    int code = -1;
    std::string out;
    std::string err;
};

// A temporary file for a child's output, readable by whoever runs the test.
inline std::string outputFile() {
    std::string path = (std::filesystem::temp_directory_path() / "lumavers-import-out-XXXXXX").string();
    const int fd = ::mkstemp(path.data());
    if (fd >= 0) ::close(fd);
    return path;
}

// Runs program with args, SWORD_PATH and HOME given, standard input empty.
inline ToolRun runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& swordPath,
                   const std::string& home) {
    const std::string outPath = outputFile();
    const std::string errPath = outputFile();
    ToolRun run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_TRUNC);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_TRUNC);
        if (in < 0 || out < 0 || err < 0) ::_exit(126);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::setenv("SWORD_PATH", swordPath.c_str(), 1);
        ::setenv("HOME", home.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = TempFolder::read(outPath);
    run.err = TempFolder::read(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return run;
}

}  // namespace lumavers::test
