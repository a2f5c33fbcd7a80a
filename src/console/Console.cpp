#include "console/Console.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include "console/NumberedError.h"

namespace lumavers {

void Console::checkTermination() const {
    if (const int sig = terminal_.terminationSignal()) throw ProgramExit{128 + sig};
}

std::string Console::pollKey() {
    checkTermination();
    terminal_.render(screen_, false);
    return terminal_.nextKey(false);
}

std::string Console::pollKeyNow() {
    checkTermination();
    terminal_.render(screen_, false);
    return terminal_.nextTypedKey();
}

std::string Console::waitKey() {
    for (;;) {
        checkTermination();
        terminal_.render(screen_, true);
        std::string key = terminal_.nextKey(true);
        checkTermination();
        if (!key.empty()) return key;
    }
}

// Draws the line being edited from its start cell, blanks what a longer earlier
// version left behind, and puts the cursor at the editing position. The start
// row follows the text when the output area scrolls.
void Console::showEditedLine(int& startRow, int startColumn, unsigned long& scrolls, const std::string& line,
                             std::size_t shownLength, std::size_t cursor) {
    screen_.moveCursor(startRow, startColumn);
    screen_.writeRaw(line);
    int endRow = screen_.row();
    const int endColumn = screen_.column();
    const unsigned long scrollsAfterLine = screen_.scrollCount();
    for (std::size_t i = line.size(); i < shownLength; ++i) screen_.writeChar(' ');
    endRow -= static_cast<int>(screen_.scrollCount() - scrollsAfterLine);
    startRow -= static_cast<int>(screen_.scrollCount() - scrolls);
    scrolls = screen_.scrollCount();
    if (cursor == line.size()) {
        screen_.moveCursor(endRow, endColumn);
        return;
    }
    const long at = static_cast<long>(startRow - 1) * kColumns + (startColumn - 1) + static_cast<long>(cursor);
    screen_.moveCursor(static_cast<int>(at / kColumns) + 1, static_cast<int>(at % kColumns) + 1);
}

std::string Console::readLine(std::string_view prompt, bool keepCursorOnLine) {
    screen_.writeRaw(prompt);
    int startRow = screen_.row();
    const int startColumn = screen_.column();
    unsigned long scrolls = screen_.scrollCount();
    std::string line;
    std::size_t cursor = 0;
    for (;;) {
        const std::string key = waitKey();
        const std::size_t shown = line.size();
        if (key == kEnter) break;
        if (key == kEsc) {
            line.clear();
            cursor = 0;
        } else if (key == kBackspace) {
            if (cursor > 0) line.erase(--cursor, 1);
        } else if (key.size() == 2 && key[0] == kExtended) {
            switch (key[1]) {
            case kScanLeft: if (cursor > 0) --cursor; break;
            case kScanRight: if (cursor < line.size()) ++cursor; break;
            case kScanHome: cursor = 0; break;
            case kScanEnd: cursor = line.size(); break;
            case kScanDelete: if (cursor < line.size()) line.erase(cursor, 1); break;
            default: break;
            }
        } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 && line.size() < kMaxLine) {
            line.insert(cursor++, 1, key[0]);
        }
        showEditedLine(startRow, startColumn, scrolls, line, shown, cursor);
    }
    showEditedLine(startRow, startColumn, scrolls, line, line.size(), line.size());
    if (!keepCursorOnLine) screen_.lineEnd();
    return line;
}

namespace {

bool onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string dir(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        std::error_code ec;
        const auto candidate = std::filesystem::path(dir.empty() ? "." : dir) / name;
        if (std::filesystem::is_regular_file(candidate, ec)) return true;
    }
    return false;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string editorScript() {
    std::string editor = environment("VISUAL");
    if (editor.empty()) editor = environment("EDITOR");
    if (editor.empty()) {
        for (const char* name : {"sensible-editor", "editor", "nano", "vi"}) {
            if (onPath(name)) {
                editor = name;
                break;
            }
        }
    }
    if (editor.empty()) {
        return "printf '\\n%s\\n' 'Lumavers : aucun éditeur de texte trouvé. Définissez la variable EDITOR.' >&2; "
               "sleep 3";
    }
    // The editor setting is shell text of the user's own; the file name stays an
    // argument. A failing editor leaves its message readable until Enter.
    return editor + " \"$1\" || { printf '\\n%s' 'Lumavers : l'\\''éditeur a échoué. Pressez Entrée pour revenir.' >&2; "
                    "read -r _; }";
}

void Console::runCommand(std::string_view commandLine, std::source_location where) {
    terminal_.render(screen_, true);
    std::string script;
    std::vector<std::string> args;
    if (constexpr std::string_view edit = "edit "; commandLine.starts_with(edit)) {
        script = editorScript();
        args.emplace_back(commandLine.substr(edit.size()));
    } else {
        script = std::string(commandLine);
    }
    const int err = terminal_.runShell(script, args);
    if (err == ENOMEM) throw NumberedError(7, where);
    if (err != 0) throw NumberedError(5, where);
}

}  // namespace lumavers
