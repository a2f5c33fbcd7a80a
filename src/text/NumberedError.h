// The one kind of run-time failure the program reports: a numbered error,
// raised by Console and TextFile operations and caught only by the screen loop,
// which shows the error screen and starts the program again.
#pragma once

#include <source_location>
#include <stdexcept>
#include <string>

namespace lumavers {

struct NumberedError : std::runtime_error {
    NumberedError(int number, std::source_location where, std::string file = {})
        : std::runtime_error("error " + std::to_string(number)),
          number(number),
          line(static_cast<long>(where.line())),
          file(std::move(file)) {}
    int number;
    long line;         // source line of the failing call, shown on the error screen
    std::string file;  // the file that failed, when a file did; shown too
};

// Thrown when the program must end at once (a termination signal); never caught
// by the error trap.
struct ProgramExit {
    int exitCode;
};

}  // namespace lumavers
