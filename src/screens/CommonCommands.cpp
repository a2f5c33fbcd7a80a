/*
 * Carries out the keys shared by the screens and answers with a CommandOutcome telling the caller
 * to wait, to go on, or to handle the input itself. The input is tried as an editor key, then as
 * help, then against the jumps of the screen's row. Help leaves its context in program.state, from
 * which the help screen finds its way back.
 */
#include "screens/CommonCommands.h"

#include "files/Posix.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <string>

namespace lumavers {

std::string_view editorFileFor(std::string_view input) {
    static constexpr std::array<std::string_view, 9> kStudies = {
        "enseig01.txt", "enseig02.txt", "enseig03.txt", "enseig04.txt", "enseig05.txt",
        "enseig06.txt", "enseig07.txt", "enseig08.txt", "enseig09.txt",
    };
    if (input == "f") return "etude.txt";
    if (input == "o") return "lumavers.txt";
    // "1" gives index 0 and "9" index 8; the size test keeps "12" or "1jn" out.
    if (input.size() == 1 && input[0] >= '1' && input[0] <= '9') return kStudies[static_cast<std::size_t>(input[0] - '1')];
    return {};
}

namespace {

CommandOutcome go(Program& program, const Jump& jump) {
    if (jump.closeBook) program.files.close(kBookChannel);
    if (jump.clear) {
        program.console.clearScreen();
        for (int n = 0; n < jump.emptyLines; ++n) program.console.printLine("");
    }
    return goTo(jump.to);
}

}  // namespace

namespace {

// The study file of a folder without one: the one installed with the
// program, copied whole; one already there is never touched, and a copy
// that cannot be made leaves the editor an empty file, as before.
void writeStudyFile(const std::string& installed) {
    if (installed.empty()) return;
    const int from = posix::openRetried(installed.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) return;
    std::string text;
    char block[4096];
    for (ssize_t n; (n = posix::readSome(from, block, sizeof block)) > 0;) text.append(block, static_cast<std::size_t>(n));
    ::close(from);
    // O_EXCL makes the test for an existing file and its creation one step, so a study the user
    // already has cannot be overwritten.
    const int to = posix::openRetried("etude.txt", O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (to < 0) return;
    const bool written = posix::writeAll(to, text);
    ::close(to);
    // A half-written copy would pass for the user's own file next time and not be replaced.
    if (!written) ::unlink("etude.txt");
}

}  // namespace

CommandOutcome runCommonCommand(Program& program, std::string_view input, const CommandRow& row) {
    if (const std::string_view file = editorFileFor(input); !file.empty()) {
        // Answers Wait rather than NotCommand, so the dropped key does not reach anyOtherKey.
        if (row.editorKeyAlone && !program.console.keyCameAlone()) return waitAgain();
        if (input == "f") writeStudyFile(program.start.studyText);
        program.console.runCommand("edit " + std::string(file));
        if (row.afterEditor) return goTo(*row.afterEditor);
        return waitAgain();
    }
    if (input == "a" && row.helpContext != HelpContext::None) {
        program.state.helpContext = row.helpContext;
        program.console.clearScreen();
        return goTo(Entry::Help);
    }
    // Pointers spare copying the optionals; row outlives the array.
    const std::pair<std::string_view, const std::optional<Jump>*> jumps[] = {
        {"i", &row.i}, {"v", &row.v}, {"m", &row.m}, {"?", &row.question}, {"q", &row.q}, {kEsc, &row.esc},
    };
    for (const auto& [key, jump] : jumps) {
        if (input == key && jump->has_value()) return go(program, **jump);
    }
    return {};
}

}  // namespace lumavers
