/*
 * Turns raw terminal keys into keys for the screens, and edits typed lines on the Screen model.
 * The calls that return a key or a line go through takeKey, which looks for a key in the way
 * asked, times it, and lets forCaller decide whether the caller sees it. Paste state and key times
 * are members, so they carry over between calls. readLine applies keys to a string and redraws it
 * once no more are ready; finished lines go to the history.
 */
#include "console/Console.h"

#include "console/HistoryFile.h"

#include <cerrno>

#include "console/Shell.h"
#include "text/NumberedError.h"

namespace lumavers {

void Console::checkTermination() const {
    // 128 plus the signal number, as shells report it: SIGTERM (15) leaves with 143.
    if (const int sig = terminal_.terminationSignal()) throw ProgramExit{128 + sig};
}

bool Console::forCaller(const std::string& key, bool typePaste) {
    // The call that reads the start mark settles the fate of the paste: readLine types it, the
    // single-key calls drop it. paste_ then holds until the end mark, whichever calls read the
    // rest.
    if (key == kPasteStart) {
        paste_ = typePaste ? Paste::Typing : Paste::Dropping;
        return false;
    }
    if (key == kPasteEnd) {
        paste_ = Paste::None;
        return false;
    }
    // A paste typed at a line that has been left is no key either.
    if (paste_ == Paste::Typing && !typePaste) paste_ = Paste::Dropping;
    if (paste_ != Paste::None) return paste_ == Paste::Typing;
    if (key.size() == 1 && key[0] == kCtrlL) {
        if (page_ != nullptr) terminal_.showPage(*page_, true);
        else terminal_.repaint(screen_);
        return false;
    }
    return true;
}

std::string Console::takeKey(Look look, bool typePaste) {
    checkTermination();
    if (look == Look::Poll || look == Look::Now) terminal_.render(screen_, false);
    for (bool first = true;; first = false) {
        std::string key;
        switch (look) {
        case Look::Poll:
            // Past a dropped key, the rest of a paste is looked for at once.
            key = first ? terminal_.nextKey(false) : terminal_.nextTypedKey();
            break;
        case Look::Now: key = terminal_.nextTypedKey(); break;
        case Look::Ready: key = terminal_.readyKey(); break;
        case Look::Wait:
        case Look::WaitOnPage:
            // A key already there is taken without drawing. The signal check is repeated after the
            // blocking read, as the one at the top ran before the wait.
            key = terminal_.readyKey();
            if (key.empty()) {
                if (look == Look::Wait) terminal_.render(screen_, true);
                else terminal_.showPage(*page_, false);
                key = terminal_.nextKey(true);
                checkTermination();
            }
            break;
        }
        if (key.empty()) {
            if (look == Look::Wait || look == Look::WaitOnPage) continue;
            return key;
        }
        // Timed before forCaller, so paste marks and dropped keys count too. With kMoment at 600
        // ms, a key 500 ms after the last did not come alone, one 700 ms after did.
        const Terminal::Clock::time_point at = terminal_.now();
        keyCameAlone_ = !lastKeyAt_ || at - *lastKeyAt_ >= kMoment;
        lastKeyAt_ = at;
        if (forCaller(key, typePaste)) return key;
    }
}

std::string Console::pollKey() { return takeKey(Look::Poll, false); }

std::string Console::pollKeyNow() { return takeKey(Look::Now, false); }

std::string Console::waitKey() { return takeKey(Look::Wait, false); }

std::string Console::waitKeyOn(const Page& page) {
    // Clears page_ on the way out, also when takeKey throws ProgramExit; a later Ctrl-L would
    // otherwise draw a page that may be gone.
    struct Shown {
        const Page*& page;
        ~Shown() { page = nullptr; }
    } shown{page_ = &page};
    return takeKey(Look::WaitOnPage, false);
}

void Console::dropWaitingKeys() {
    paste_ = terminal_.dropWaitingKeys() ? Paste::Dropping : Paste::None;
    spill_ = terminal_.now();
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
    // The blanks may scroll the screen after the end row was noted, so that row moves up by their
    // scrolls alone. The start row moves by the scrolls since the last drawing, which scrolls
    // carries between calls.
    for (std::size_t i = line.size(); i < shownLength; ++i) screen_.writeChar(' ');
    endRow -= static_cast<int>(screen_.scrollCount() - scrollsAfterLine);
    startRow -= static_cast<int>(screen_.scrollCount() - scrolls);
    scrolls = screen_.scrollCount();
    if (cursor == line.size()) {
        screen_.moveCursor(endRow, endColumn);
        return;
    }
    // Counts cells from the top left, as the line may wrap. With 80 columns, start row 5, start
    // column 71 and cursor 15: 320 + 70 + 15 = 405, so row 6, column 6.
    const long at = static_cast<long>(startRow - 1) * kColumns + (startColumn - 1) + static_cast<long>(cursor);
    screen_.moveCursor(static_cast<int>(at / kColumns) + 1, static_cast<int>(at % kColumns) + 1);
}

namespace {

constexpr std::size_t kHistoryLength = 100;

bool blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

}  // namespace

std::string Console::readLine(std::string_view prompt, bool keepCursorOnLine, LineHistory history) {
    screen_.writeRaw(prompt);
    int startRow = screen_.row();
    const int startColumn = screen_.column();
    unsigned long scrolls = screen_.scrollCount();
    std::vector<std::string>* lines =
        history == LineHistory::None ? nullptr : &histories_[static_cast<std::size_t>(history) - 1];
    std::size_t recalled = lines ? lines->size() : 0;  // == size: the new line, not a recalled one
    std::string line;
    std::size_t cursor = 0;
    std::size_t shown = 0;  // the length of the line as the screen shows it
    bool bellRung = false;  // one bell for the keys refused in one burst, or in one paste
    for (;;) {
        std::string key = takeKey(Look::Ready, true);
        // No key is ready: the moment to draw, then block. The bell may ring again for the next
        // burst, but not while a paste is still coming in.
        if (key.empty()) {
            showEditedLine(startRow, startColumn, scrolls, line, shown, cursor);
            shown = line.size();
            if (paste_ != Paste::Typing) bellRung = false;
            key = takeKey(Look::Wait, true);
        }
        const bool pasted = paste_ == Paste::Typing;
        if (pasted) {
            // Pasted text is only characters: a line break never ends the line.
            if (key == kEnter || key == "\t") key = " ";
            else if (key.size() != 1 || static_cast<unsigned char>(key[0]) < 32) continue;
        }
        // takeKey has set lastKeyAt_ for this key. After a drop at 0 ms, spaces at 500 and 1000 ms
        // are ignored, each moving spill_ on; one at 1700 ms is typed.
        if (spill_) {
            // The space bar still going on after the end of a browse.
            if (key == " " && !pasted && line.empty() && *lastKeyAt_ - *spill_ < kMoment) {
                spill_ = lastKeyAt_;
                continue;
            }
            spill_.reset();
        }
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
            case kScanUp:
            case kScanDown:
                if (!lines) break;
                // At either end of the list the line stays as it is. Otherwise a copy replaces it,
                // so editing a recalled line leaves its history entry alone.
                if (key[1] == kScanUp && recalled > 0) --recalled;
                else if (key[1] == kScanDown && recalled < lines->size()) ++recalled;
                else break;
                line = recalled < lines->size() ? (*lines)[recalled] : std::string();
                cursor = line.size();
                break;
            default: break;
            }
        } else if (key.size() == 1) {
            switch (key[0]) {
            case kCtrlA: cursor = 0; break;
            case kCtrlE: cursor = line.size(); break;
            case kCtrlU: line.erase(0, cursor), cursor = 0; break;
            case kCtrlK: line.erase(cursor); break;
            case kCtrlW: {
                // Blanks before the cursor go first, then the word: "jean 3.16 " with the cursor
                // at 10 moves from to 9, then to 5, and leaves "jean ".
                std::size_t from = cursor;
                while (from > 0 && line[from - 1] == ' ') --from;
                while (from > 0 && line[from - 1] != ' ') --from;
                line.erase(from, cursor - from);
                cursor = from;
                break;
            }
            default:
                // Compared as unsigned char, since CP437 letters from 128 up may be negative as
                // char and would pass for control keys.
                if (static_cast<unsigned char>(key[0]) < 32) break;
                if (line.size() < kMaxLine) {
                    line.insert(cursor++, 1, key[0]);
                } else if (!bellRung) {
                    terminal_.beep();
                    bellRung = true;
                }
            }
        }
    }
    // Keys applied since the last drawing may not be on the screen yet, and what is written next
    // must follow the end of the line.
    showEditedLine(startRow, startColumn, scrolls, line, shown, line.size());
    if (!keepCursorOnLine) screen_.lineEnd();
    // Blank lines and a repeat of the newest entry are not kept. The result of add is ignored: a
    // failed write still leaves the line in this run's history.
    if (lines && !blank(line) && (lines->empty() || lines->back() != line)) {
        if (lines->size() == kHistoryLength) lines->erase(lines->begin());
        lines->push_back(line);
        if (historyFile_) historyFile_->add(history, line);
    }
    return line;
}

void Console::keepHistoryIn(const HistoryFile& file) {
    historyFile_ = &file;
    for (const LineHistory kind : {LineHistory::References, LineHistory::Titles, LineHistory::Words}) {
        std::vector<std::string>& lines = histories_[static_cast<std::size_t>(kind) - 1];
        std::vector<std::string> kept = file.load(kind);
        // Only the file's newest 100 are taken, and they go in front of the lines typed so far, so
        // Up reaches this run's lines first.
        if (kept.size() > kHistoryLength) kept.erase(kept.begin(), kept.end() - static_cast<long>(kHistoryLength));
        kept.insert(kept.end(), lines.begin(), lines.end());
        lines = std::move(kept);
    }
}

void Console::runCommand(std::string_view commandLine, std::source_location where) {
    terminal_.render(screen_, true);
    std::string script;
    std::vector<std::string> args;
    // The file name travels as an argument beside the script, not inside its text: "edit a.txt"
    // gives the one argument a.txt.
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
