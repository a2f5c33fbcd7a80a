#include "terminal/CursesTerminal.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#undef border  // a curses macro; Screen::border() is meant below

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <string_view>

#include "console/Shell.h"
#include "terminal/CoarseClock.h"
#include "terminal/FrameThrottle.h"
#include "terminal/KeyDecoder.h"
#include "terminal/TerminalSignals.h"
#include "text/Cp437.h"

namespace lumavers {

namespace {

using Clock = std::chrono::steady_clock;

// Draws while output flows and looks at the keyboard while the program works
// are paced by the coarse clock (CoarseClock.h).
constexpr auto kDrawInterval = std::chrono::milliseconds(16);
constexpr auto kPollInterval = std::chrono::milliseconds(2);
constexpr auto kBlinkInterval = std::chrono::milliseconds(500);
// A bracketed paste whose end mark has not come after this much quiet is over.
constexpr auto kPasteSilence = std::chrono::milliseconds(1000);

// DOS colours 0-7 in curses' numbering.
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

bool gOpen = false;

// The terminal's bracketed-paste mode, as xterm and its followers know it.
constexpr std::string_view kPasteModeOn = "\033[?2004h";
constexpr std::string_view kPasteModeOff = "\033[?2004l";

bool utf8Codeset() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The codeset of the C and POSIX locales.
bool asciiCodeset() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset == nullptr || std::strcmp(codeset, "ANSI_X3.4-1968") == 0 || std::strcmp(codeset, "ASCII") == 0 ||
           std::strcmp(codeset, "US-ASCII") == 0;
}

// Whether the locale's encoding has the character (curses writes it there).
bool encodable(wchar_t c) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    return std::wcrtomb(bytes, c, &state) != static_cast<std::size_t>(-1);
}

// The character in the locale's encoding, '?' when it has none.
void appendInLocale(std::string& out, wchar_t c) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t n = std::wcrtomb(bytes, c, &state);
    if (n == static_cast<std::size_t>(-1)) out += '?';
    else out.append(bytes, n);
}

// Appends a terminfo string without its padding marks ("$<5>").
void appendCapability(std::string& out, const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
    for (const char* p = value; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
}

// A Latin-1 locale's terminal sends "é" as the single byte 0xE9 (the prefix
// takes in ISO-8859-15 and the other Latin sets numbered from 10).
bool latin1Codeset() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strncmp(codeset, "ISO-8859-1", 10) == 0 || std::strcmp(codeset, "ISO8859-1") == 0 ||
                       std::strcmp(codeset, "CP1252") == 0);
}

bool hasCapability(const char* name) {
    const char* value = tigetstr(name);
    return value != nullptr && value != reinterpret_cast<char*>(-1);
}

}  // namespace

struct CursesTerminal::State {
    SCREEN* terminal = nullptr;
    WINDOW* input = nullptr;  // 1x1, never drawn: reading from it never refreshes stdscr
    bool open = true;
    bool unicode = true;      // the locale can encode more than ASCII: glyphs drawn where it has them
    bool colours = false;
    bool sixteenColours = false;
    bool defaultColours = false;
    bool terminalBlinks = false;
    // What each CP437 byte is drawn as: its glyph where the locale's encoding
    // has it, else its ASCII stand-in (curses writes in the locale's encoding).
    std::array<wchar_t, 256> glyphs{};
    KeyDecoder decoder;       // the keyboard is read as raw bytes
    std::deque<std::string> keys;  // decoded, not handed out yet
    Clock::time_point lastByte{};
    std::chrono::milliseconds escapeDelay{25};

    const Screen* screen = nullptr;
    // A page shown in place of the screen, until the screen is rendered again.
    bool pageMode = false;
    Page page;
    FrameThrottle throttle{kDrawInterval};
    bool fullRedraw = true;
    int drawnBorder = -1;
    bool noticeShown = false;
    bool cursorVisible = false;
    bool waiting = false;      // inside a blocking nextKey: the cursor shows
    bool hasBlinkingCells = false;
    bool blinkHidden = false;  // the blinking cells' phase, when the terminal cannot blink
    Clock::time_point lastPoll{};
    Clock::time_point nextBlink{};
    int failedReads = 0;

    // Colour pairs by foreground and background (16 meaning the default); 0 not made yet.
    std::array<short, 17 * 17> pairs{};

    // A window of 24 rows shows 24 of the screen's 25 (firstShownRow).
    bool tooSmall() const { return LINES < kRows - 1 || COLS < kColumns; }
    int shownRows() const { return std::min(LINES, kRows); }
    wchar_t glyph(unsigned char byte) const { return glyphs[byte]; }
    short pair(int fg, int bg);
    cchar_t look(unsigned char byte, int fg, int bg);
    void draw(bool showCursor);
    void fillBorder(int top, int left, int rows, int border);
    // In a window of 24 rows, the first of the screen's rows shown: the 25th,
    // where the screens put a prompt under a full page (the scope table, the
    // second prompt after it), is kept in view when it holds text or the
    // cursor, the top row then scrolled away; else the 25th, empty, goes.
    static int firstShownRow(const Screen& model) {
        if (model.row() == kRows) return 2;
        for (int c = 1; c <= kColumns; ++c) {
            if (model.cell(kRows, c).ch != ' ') return 2;
        }
        return 1;
    }
    int drawnFirst = 1;
    void showNotice();
    void drawPage(bool anew);
    void setCursorVisible(bool visible);
    // Draws every cell again, whatever the terminal shows now.
    void drawAnew(bool showCursor);
    // Forgets the keys typed and not read yet, and any half-read sequence;
    // a paste under way stays under way when it has not all come. Returns
    // whether it does.
    bool dropKeys();
    enum class Read { Key, Skipped, Nothing };
    Read readOnce(std::string& key);
    // Decodes the bytes that have come, up to a block of them at a time;
    // false when none had.
    bool readWaitingBytes(std::vector<std::string>& decoded);
    // A key already there, at once.
    std::string lookNow();
    Read takeDecoded(std::string& key);
    int keyDelay() const;
    std::string waitForKey();
};

short CursesTerminal::State::pair(int fg, int bg) {
    if (!colours || (fg == kDefaultColour && bg == kDefaultColour)) return 0;
    const std::size_t slot = static_cast<std::size_t>((fg == kDefaultColour ? 16 : fg) * 17 + (bg == kDefaultColour ? 16 : bg));
    if (pairs[slot] != 0) return pairs[slot];
    // The terminal's default where it has one, else the usual light grey on black.
    const auto cursesColour = [this](int c, int fallback) -> int {
        if (c == kDefaultColour) return defaultColours ? -1 : fallback;
        return kCursesColour[static_cast<std::size_t>(c & 7)] + (sixteenColours ? (c & 8) : 0);
    };
    int made = 0;
    if (sixteenColours && fg != kDefaultColour && bg != kDefaultColour && bg < 8) {
        made = 1 + bg * 16 + fg;
    } else {
        // Bright borders, a default colour beside a set one, 8-colour terminals.
        // The program uses a handful of these, so alloc_pair never has to take
        // back a pair cached here.
        made = std::max(0, alloc_pair(cursesColour(fg, COLOR_WHITE), cursesColour(bg, COLOR_BLACK)));
    }
    pairs[slot] = static_cast<short>(made);
    return pairs[slot];
}

// The curses cell of a byte in DOS colours (fg 0-31, bg 0-15, or the default).
cchar_t CursesTerminal::State::look(unsigned char byte, int fg, int bg) {
    attr_t attributes = A_NORMAL;
    wchar_t text[2] = {glyph(byte), L'\0'};
    if (fg != kDefaultColour && fg >= 16) {
        fg -= 16;
        hasBlinkingCells = true;
        if (terminalBlinks) attributes |= A_BLINK;
        else if (blinkHidden) text[0] = L' ';
    }
    if (colours && !sixteenColours && fg != kDefaultColour && fg >= 8) attributes |= A_BOLD;
    cchar_t cell;
    setcchar(&cell, text, attributes, pair(fg, bg), nullptr);
    return cell;
}

void CursesTerminal::State::fillBorder(int top, int left, int rows, int border) {
    const cchar_t blank = look(' ', border, border);
    for (int y = 0; y < LINES; ++y) {
        if (y < top || y >= top + rows) {
            mvwhline_set(stdscr, y, 0, &blank, COLS);
            continue;
        }
        if (left > 0) mvwhline_set(stdscr, y, 0, &blank, left);
        if (const int right = COLS - left - kColumns; right > 0) mvwhline_set(stdscr, y, left + kColumns, &blank, right);
    }
}

void CursesTerminal::State::showNotice() {
    static constexpr std::wstring_view kNotice =
        L"Agrandissez la fenêtre : Lumavers a besoin de 80 colonnes sur 24 lignes.";
    const std::wstring text = std::wstring(kNotice) + L" (Elle en a maintenant " + std::to_wstring(COLS) +
                              L" sur " + std::to_wstring(LINES) + L".)";
    // Word-wrapped to the window, each line centred.
    std::vector<std::wstring> lines;
    const std::size_t width = static_cast<std::size_t>(std::max(COLS, 1));
    std::wstring line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(L' ', at);
        if (end == std::wstring::npos) end = text.size();
        std::wstring word = text.substr(at, end - at);
        at = end + 1;
        while (word.size() > width) {
            if (!line.empty()) lines.push_back(std::move(line));
            lines.push_back(word.substr(0, width));
            line.clear();
            word.erase(0, width);
        }
        if (line.empty()) line = word;
        else if (line.size() + 1 + word.size() <= width) line += L' ' + word;
        else {
            lines.push_back(std::move(line));
            line = word;
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));

    werase(stdscr);
    const int top = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) < LINES; ++i) {
        const int left = (COLS - static_cast<int>(lines[i].size())) / 2;
        for (std::size_t k = 0; k < lines[i].size(); ++k) {
            wchar_t shown[2] = {lines[i][k], L'\0'};
            if (!unicode || !encodable(shown[0])) {
                const int byte = unicodeToCp437(static_cast<char32_t>(shown[0]));
                shown[0] = static_cast<wchar_t>(byte < 0 ? '?' : kCp437ToAscii[static_cast<std::size_t>(byte)]);
            }
            cchar_t cell;
            setcchar(&cell, shown, A_NORMAL, 0, nullptr);
            mvwadd_wch(stdscr, top + static_cast<int>(i), left + static_cast<int>(k), &cell);
        }
    }
    setCursorVisible(false);
    wnoutrefresh(stdscr);
    doupdate();
    noticeShown = true;
}

void CursesTerminal::State::setCursorVisible(bool visible) {
    if (visible == cursorVisible) return;
    curs_set(visible ? 1 : 0);
    cursorVisible = visible;
}

void CursesTerminal::State::draw(bool showCursor) {
    if (screen == nullptr) return;
    const Screen& model = *screen;
    throttle.drawn(model.version(), coarseNow());
    if (tooSmall()) {
        if (!noticeShown || fullRedraw) showNotice();
        fullRedraw = false;
        return;
    }
    if (noticeShown) {
        noticeShown = false;
        fullRedraw = true;
    }
    const int rows = shownRows();
    const int first = rows < kRows ? firstShownRow(model) : 1;
    const int top = (LINES - rows) / 2;
    const int left = (COLS - kColumns) / 2;
    if (fullRedraw || model.border() != drawnBorder || first != drawnFirst) {
        fillBorder(top, left, rows, model.border());
        drawnBorder = model.border();
        drawnFirst = first;
    }
    hasBlinkingCells = false;
    std::array<cchar_t, kColumns> row;
    for (int r = first; r < first + rows; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            const Cell& cell = model.cell(r, c);
            row[static_cast<std::size_t>(c - 1)] = look(static_cast<unsigned char>(cell.ch), cell.fg, cell.bg);
        }
        // Writes the row without moving the cursor on: the bottom-right cell needs no care.
        mvwadd_wchnstr(stdscr, top + r - first, left, row.data(), kColumns);
    }
    wmove(stdscr, top + std::max(model.row(), first) - first, left + std::min(model.column(), kColumns) - 1);
    wnoutrefresh(stdscr);
    doupdate();
    setCursorVisible(showCursor);
    fullRedraw = false;
}

void CursesTerminal::State::drawPage(bool anew) {
    if (anew) clearok(curscr, TRUE);
    hasBlinkingCells = false;
    if (tooSmall()) {
        if (!noticeShown || anew) showNotice();
        return;
    }
    noticeShown = false;
    std::vector<cchar_t> row(static_cast<std::size_t>(COLS));
    for (int r = 0; r < LINES; ++r) {
        for (int c = 0; c < COLS; ++c) {
            wchar_t text[2] = {L' ', L'\0'};
            attr_t attributes = A_NORMAL;
            if (r < page.rows() && c < page.columns()) {
                const PageCell& cell = page.cell(r + 1, c + 1);
                text[0] = glyph(static_cast<unsigned char>(cell.ch));
                switch (cell.ink) {
                case Ink::Text: break;
                case Ink::Strong:
                case Ink::Marked: attributes = A_BOLD; break;
                case Ink::Reversed: attributes = A_REVERSE; break;
                case Ink::Found: attributes = A_BOLD | A_UNDERLINE; break;
                }
            }
            setcchar(&row[static_cast<std::size_t>(c)], text, attributes, 0, nullptr);
        }
        mvwadd_wchnstr(stdscr, r, 0, row.data(), COLS);
    }
    setCursorVisible(false);
    wnoutrefresh(stdscr);
    doupdate();
}

void CursesTerminal::State::drawAnew(bool showCursor) {
    if (pageMode) {
        drawPage(true);
        return;
    }
    clearok(curscr, TRUE);
    fullRedraw = true;
    draw(showCursor);
}

bool CursesTerminal::State::dropKeys() {
    // Read and decoded rather than thrown away unread: the end mark of a
    // paste among the bytes must be seen, or the keys typed after it would
    // be taken for the paste's.
    std::vector<std::string> dropped;
    while (readWaitingBytes(dropped)) dropped.clear();
    keys.clear();
    if (decoder.pasting()) return true;
    decoder.reset();
    return false;
}

bool CursesTerminal::State::readWaitingBytes(std::vector<std::string>& decoded) {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, 0) != 1 || (fd.revents & POLLIN) == 0) return false;
    std::array<unsigned char, 4096> bytes;
    const ssize_t n = read(STDIN_FILENO, bytes.data(), bytes.size());
    if (n <= 0) return false;
    lastByte = Clock::now();
    for (ssize_t i = 0; i < n; ++i) decoder.feed(bytes[static_cast<std::size_t>(i)], decoded);
    return true;
}

CursesTerminal::State::Read CursesTerminal::State::takeDecoded(std::string& key) {
    if (keys.empty()) return Read::Skipped;
    key = std::move(keys.front());
    keys.pop_front();
    // Keys typed while the notice hides the screen would act unseen.
    return tooSmall() ? Read::Skipped : Read::Key;
}

// Milliseconds until the decoder must be told that no byte came: the end of
// the escape delay after a lone Esc, or of the silence that ends a paste; -1
// when nothing waits on time.
int CursesTerminal::State::keyDelay() const {
    std::chrono::milliseconds limit;
    if (decoder.holding()) limit = escapeDelay;
    else if (decoder.pasting()) limit = kPasteSilence;
    else return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(lastByte + limit - Clock::now());
    return static_cast<int>(std::max<long>(left.count(), 0));
}

// Reads one byte (keypad off: curses hands bytes over as they come, and only
// the resize as a key code) and decodes it. Read::Nothing when no byte came
// within the read's timeout and no key is ready.
CursesTerminal::State::Read CursesTerminal::State::readOnce(std::string& key) {
    key.clear();
    if (!keys.empty()) return takeDecoded(key);
    // A touched window is refreshed by the read, which would blank the cell
    // under it and move the cursor there; a new or resized window is touched.
    untouchwin(input);
    const int ch = wgetch(input);
    std::vector<std::string> decoded;
    if (ch == ERR) {
        if (keyDelay() == 0) {
            if (decoder.holding()) decoder.expire(decoded);
            else decoder.endPaste(decoded);
        }
        keys.insert(keys.end(), decoded.begin(), decoded.end());
        return keys.empty() ? Read::Nothing : takeDecoded(key);
    }
    if (ch == KEY_RESIZE) {
        // curses has already taken the new size; the terminal may have moved
        // things about. A page is laid out again by its view, once the
        // window is large enough for it.
        if (pageMode && !tooSmall()) {
            key = kWindowResized;
            return Read::Key;
        }
        drawAnew(waiting);
        return Read::Skipped;
    }
    if (ch < 0 || ch > 0xFF) return Read::Skipped;
    lastByte = Clock::now();
    decoder.feed(static_cast<unsigned char>(ch), decoded);
    // The bytes that came with it (a paste, a held key) in one read: curses
    // hands them over one read and one poll each.
    readWaitingBytes(decoded);
    keys.insert(keys.end(), decoded.begin(), decoded.end());
    return takeDecoded(key);
}

CursesTerminal::CursesTerminal(std::unique_ptr<State> state) : state_(std::move(state)) {}

CursesTerminal::~CursesTerminal() { close(); }

std::unique_ptr<CursesTerminal> CursesTerminal::open(std::string& failure) {
    assert(!gOpen);
    const bool latin1Keys = latin1Codeset();
    bool unicode = utf8Codeset();
    // A C or POSIX locale usually means LANG was not passed on, not that the
    // terminal cannot show UTF-8. Any other locale is the terminal's own: its
    // encoding (Latin-1, say) is written and read, through curses.
    if (!unicode && asciiCodeset()) {
        if (std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr) unicode = utf8Codeset();
    } else {
        unicode = true;
    }

    signals::saveModes();
    // The size from the terminal itself: LINES or COLUMNS left in the
    // environment would pin curses (and the editor) to a wrong size, even
    // after a resize. use_env(FALSE) would too: curses then never asks the
    // terminal again.
    unsetenv("LINES");
    unsetenv("COLUMNS");
    SCREEN* terminal = newterm(nullptr, stdout, stdin);
    const std::string termName = environment("TERM");
    if (terminal == nullptr) {
        failure = termName.empty()
                      ? "lumavers : la variable TERM n'est pas définie ; lancez le programme dans un terminal."
                      : "lumavers : le type de terminal « " + termName +
                            " » est inconnu ; vérifiez la variable TERM.";
        return nullptr;
    }
    if (!hasCapability("cup")) {
        endwin();
        delscreen(terminal);
        failure = "lumavers : le terminal « " + termName +
                  " » ne sait pas placer le curseur ; il faut un terminal plein écran.";
        return nullptr;
    }

    auto state = std::make_unique<State>();
    State& s = *state;
    if (latin1Keys) s.decoder = KeyDecoder(KeyDecoder::Charset::Latin1);
    s.terminal = terminal;
    s.unicode = unicode;
    for (std::size_t b = 0; b < s.glyphs.size(); ++b) {
        const auto shown = static_cast<wchar_t>(kCp437ToUnicode[b]);
        s.glyphs[b] = unicode && encodable(shown) ? shown : static_cast<wchar_t>(kCp437ToAscii[b]);
    }
    cbreak();
    noecho();
    nonl();
    // No flow control: Ctrl-S would stop the output until Ctrl-Q, a program
    // hung to the user. curses takes the change in as its own modes, which
    // it puts back after the editor and a stop.
    if (termios modes{}; tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
        tcsetattr(STDIN_FILENO, TCSANOW, &modes);
        def_prog_mode();
    }
    typeahead(-1);
    curs_set(0);
    s.input = newwin(1, 1, 0, 0);
    // Keys are decoded by KeyDecoder from the raw bytes, escape sequences
    // included: curses' own decoding loses keys after an invalid byte and
    // reads unknown sequences as Esc.
    keypad(s.input, FALSE);
    leaveok(s.input, TRUE);
    meta(s.input, TRUE);
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
    s.escapeDelay = std::chrono::milliseconds(std::max(1, get_escdelay()));

    if (has_colors() && start_color() == OK) {
        s.colours = true;
        s.defaultColours = use_default_colors() == OK;
        s.sixteenColours = COLORS >= 16 && COLOR_PAIRS > 128;
        if (s.sixteenColours) {
            for (int bg = 0; bg < 8; ++bg) {
                for (int fg = 0; fg < 16; ++fg) {
                    init_pair(static_cast<short>(1 + bg * 16 + fg),
                              static_cast<short>(kCursesColour[static_cast<std::size_t>(fg & 7)] + (fg & 8)),
                              kCursesColour[static_cast<std::size_t>(bg)]);
                }
            }
        }
    }
    s.terminalBlinks = (term_attrs() & A_BLINK) != 0;

    std::string restore;
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) appendCapability(restore, name);
    restore += kPasteModeOff;
    signals::install(restore);
    // While the program is stopped (Ctrl-Z) the shell has the terminal.
    signals::wrapStop(kPasteModeOff, kPasteModeOn);
    gOpen = true;
    signals::writeToTerminal(kPasteModeOn);
    return std::unique_ptr<CursesTerminal>(new CursesTerminal(std::move(state)));
}

void CursesTerminal::close(bool leaveLastScreen) {
    State& s = *state_;
    if (!s.open) return;
    s.open = false;
    signals::unwrapStop();
    signals::writeToTerminal(kPasteModeOff);
    endwin();
    signals::restoreModes();
    signals::uninstall();
    gOpen = false;
    if (leaveLastScreen && s.screen != nullptr) {
        std::string text;
        std::string rowText;
        for (int r = 1; r <= kRows; ++r) {
            rowText.clear();
            for (int c = 1; c <= kColumns; ++c) {
                appendInLocale(rowText, s.glyph(static_cast<unsigned char>(s.screen->cell(r, c).ch)));
            }
            rowText.erase(rowText.find_last_not_of(' ') + 1);
            text += rowText;
            text += '\n';
        }
        text.erase(text.find_last_not_of('\n') + 1);
        if (!text.empty()) {
            text += '\n';
            signals::writeToTerminal(text);
        }
    }
    delwin(s.input);
    delscreen(s.terminal);
}

void CursesTerminal::render(const Screen& screen, bool waiting) {
    State& s = *state_;
    s.screen = &screen;
    if (s.pageMode) {
        s.pageMode = false;
        s.fullRedraw = true;
    }
    if (s.throttle.due(screen.version(), waiting, coarseNow(), s.fullRedraw)) s.draw(waiting);
}

std::string CursesTerminal::State::lookNow() {
    std::string key;
    wtimeout(input, 0);
    for (;;) {
        switch (readOnce(key)) {
        case Read::Key: return key;
        case Read::Nothing: return {};
        case Read::Skipped: break;  // a partial character or a resize: look again
        }
    }
}

std::string CursesTerminal::readyKey() { return state_->lookNow(); }

std::string CursesTerminal::nextKey(bool wait) {
    State& s = *state_;
    std::string key;
    if (!wait) {
        const auto now = coarseNow();
        if (now - s.lastPoll < kPollInterval) return {};
        s.lastPoll = now;
        return s.lookNow();
    }

    if (!s.pageMode && s.screen != nullptr && (s.throttle.changed(s.screen->version()) || s.fullRedraw)) {
        s.draw(true);
    }
    if (!s.noticeShown && !s.pageMode) {
        s.setCursorVisible(true);
        doupdate();
    }
    s.waiting = true;
    key = s.waitForKey();
    s.waiting = false;
    return key;
}

std::string CursesTerminal::nextTypedKey() {
    State& s = *state_;
    s.lastPoll = {};
    std::string key = nextKey(false);
    // A lone Esc (or the start of a sequence) already typed is waited out, for
    // the escape delay at most, so that an Esc typed before the answer is read
    // as such and not held back for later.
    while (key.empty() && s.decoder.holding() && signals::pending() == 0) {
        wtimeout(s.input, s.keyDelay());
        s.readOnce(key);
    }
    return key;
}

std::string CursesTerminal::State::waitForKey() {
    std::string key;
    for (;;) {
        if (signals::pending() != 0) return {};
        // Blinking by hand is the only thing that needs waking up for.
        const bool blinkByHand = hasBlinkingCells && !terminalBlinks && !noticeShown;
        int delay = -1;
        if (blinkByHand) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(nextBlink - Clock::now());
            delay = static_cast<int>(std::clamp<long>(left.count(), 0, kBlinkInterval.count()));
        }
        // So is the end of an escape delay or of a paste.
        const int keyTimer = keyDelay();
        if (keyTimer >= 0) delay = delay < 0 ? keyTimer : std::min(delay, keyTimer);
        wtimeout(input, delay);
        const auto started = Clock::now();
        const Read read = readOnce(key);
        const auto ended = Clock::now();
        lastPoll = coarseNow();
        if (read == Read::Key) return key;
        if (read == Read::Skipped) continue;
        if (signals::pending() != 0) return {};
        if (keyTimer >= 0) continue;
        if (blinkByHand) {
            if (Clock::now() >= nextBlink) {
                blinkHidden = !blinkHidden;
                nextBlink = Clock::now() + kBlinkInterval;
                draw(true);
            }
            continue;
        }
        // A blocking read that fails at once, again and again, without a
        // signal: the terminal is gone.
        failedReads = ended - started > std::chrono::milliseconds(10) ? 0 : failedReads + 1;
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        if ((poll(&fd, 1, 0) == 1 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) || failedReads > 100) {
            signals::requestEnd(SIGHUP);
        }
        return {};
    }
}

int CursesTerminal::runShell(const std::string& script, const std::vector<std::string>& args) {
    State& s = *state_;
    if (s.screen != nullptr && s.throttle.changed(s.screen->version())) s.draw(false);
    def_prog_mode();
    signals::writeToTerminal(kPasteModeOff);
    endwin();
    signals::restoreModes();

    const int err = runShellScript(script, args);

    reset_prog_mode();
    signals::writeToTerminal(kPasteModeOn);
    s.dropKeys();
    s.decoder.reset();
    s.drawAnew(false);
    return err;
}

void CursesTerminal::showPage(const Page& page, bool anew) {
    State& s = *state_;
    const bool changed = !s.pageMode || s.page != page;
    s.pageMode = true;
    if (!changed && !anew && !s.noticeShown) return;
    s.page = page;
    s.drawPage(anew);
}

WindowSize CursesTerminal::windowSize() const { return {COLS, LINES}; }

int CursesTerminal::terminationSignal() const { return signals::pending(); }

void CursesTerminal::repaint(const Screen& screen) {
    State& s = *state_;
    s.screen = &screen;
    s.drawAnew(s.waiting);
}

bool CursesTerminal::dropWaitingKeys() { return state_->dropKeys(); }

void CursesTerminal::beep() { ::beep(); }

}  // namespace lumavers
