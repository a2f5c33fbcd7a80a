// Lumavers: Bible search on an 80x25 text screen.
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/OneShot.h"
#include "app/ProgramLoop.h"
#include "console/Console.h"
#include "console/HistoryFile.h"
#include "files/TextFile.h"
#include "lumavers/Version.h"
#include "notebook/ScratchFiles.h"
#include "program/SettingsFile.h"
#include "terminal/CursesTerminal.h"
#include "text/Cp437.h"
#include "text/NumberedError.h"
#include "textstore/BookFiles.h"

namespace {

// Where this executable lies, links followed: the installed library is found
// beside it, so that a program installed under any prefix finds its Bibles.
std::string programPath() {
    std::error_code failed;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::string() : path.string();
}

}  // namespace

int main(int argc, char** argv) {
    // The user's locale first: the terminal's encoding, and the system's error
    // texts in the user's language.
    std::setlocale(LC_ALL, "");
    const lumavers::CommandLine commandLine = lumavers::readCommandLine({argv + 1, argv + argc}, lumavers::kVersion);
    if (const auto& answer = commandLine.answer) {
        const lumavers::ShellText shell = lumavers::ShellText::forLocale();
        const std::string text = shell.shownUtf8(answer->text);
        if (answer->error) {
            std::fputs(text.c_str(), stderr);
            return answer->exitCode;
        }
        return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
    }
    // The settings kept: the accent rule and the colour, unless the command
    // line gives them; a line the file does not understand is named, once.
    lumavers::CommandLineRequest request = commandLine.request;
    const lumavers::SettingsFile settingsFile;
    const lumavers::SettingsFile::Settings settings = settingsFile.read();
    for (const std::string& line : settings.notUnderstood) {
        std::fprintf(stderr, "lumavers : réglage ignoré dans %s, %s\n", settingsFile.path().c_str(), line.c_str());
    }
    if (!request.matchGiven && settings.accentBlind) {
        request.match = *settings.accentBlind ? lumavers::WordMatch::AccentBlind : lumavers::WordMatch::Default;
    }
    if (!request.colour) request.colour = settings.colour;
    const std::string library = lumavers::installedLibrary(programPath());
    const std::vector<std::string> bookSearch = lumavers::bookSearchFolders(std::getenv("LUMAVERS_BIBLE"), library);
    if (commandLine.request.mode != lumavers::CommandLineRequest::Mode::Screens) {
        // A closed pipe (| head -1) ends the process, as it ends grep.
        std::signal(SIGPIPE, SIG_DFL);
        return lumavers::runOneShot(request, bookSearch, lumavers::ShellText::forLocale(), stdout, stderr);
    }
    // A reference to open on is read before the screen opens: one it cannot
    // read is said as --verset says it.
    lumavers::StartOptions start{.colour = request.colour, .reference = {},
                                 .version = lumavers::versionOfLetter(request.version).value_or(lumavers::VersionId::First),
                                 .settings = &settingsFile,
                                 // share/lumavers/etude.txt, beside the Bibles' folder
                                 .studyText = library.empty() ? std::string()
                                                              : std::filesystem::path(library).parent_path().string() +
                                                                    "/etude.txt"};
    if (!commandLine.request.startReference.empty()) {
        const std::optional<std::string> reference =
            lumavers::readStartReference(request, lumavers::ShellText::forLocale(), stderr);
        if (!reference) return 2;
        start.reference = *reference;
    }
    if (!isatty(STDIN_FILENO)) {
        std::fputs("lumavers : l'entrée standard n'est pas un terminal ; lancez le programme dans un terminal.\n",
                   stderr);
        return 2;
    }
    if (!isatty(STDOUT_FILENO)) {
        std::fputs("lumavers : la sortie standard n'est pas un terminal ; lancez le programme dans un terminal.\n",
                   stderr);
        return 2;
    }
    // Taken before the terminal, so that a second copy says why it leaves on
    // the plain terminal, and held to the end.
    const lumavers::ScratchFilesLock scratchLock;
    if (scratchLock.state() == lumavers::ScratchFilesLock::State::Busy) {
        std::error_code failed;
        const std::string folder = std::filesystem::current_path(failed).string();
        std::fprintf(stderr,
                     "lumavers : Lumavers est déjà ouvert dans ce dossier (%s) ; deux copies y mêleraient leurs "
                     "recherches. Quittez l'autre, ou lancez celle-ci dans un autre dossier.\n",
                     folder.c_str());
        return 2;
    }
    std::string failure;
    const auto terminal = lumavers::CursesTerminal::open(failure);
    if (!terminal) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 2;
    }
    lumavers::Console console(*terminal);
    const lumavers::HistoryFile history;
    console.keepHistoryIn(history);
    lumavers::TextFiles files;
    int code = 0;
    bool ended = true;  // by the program itself, not by a signal
    try {
        code = lumavers::runProgram(console, files, bookSearch, request.match, std::move(start));
    } catch (const lumavers::ProgramExit& exit) {
        code = exit.exitCode;
        ended = false;
    }
    files.closeAll();
    terminal->close(ended);
    return code;
}
