// The commands the screens share, as one table: for each screen and each key
// (or typed line), the screen that follows. Along with it, for every cell: an
// editor key runs the editor on its file; the two browsing screens close the
// book file whenever they leave, except for the help; and the help goes back
// where the screen's help context says.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "console/Keys.h"
#include "support/ProgramRun.h"
#include "support/ScreenRows.h"
#include "support/ScreenTexts.h"

namespace lumavers::test {
namespace {

const std::string kHelpPage2Line2 = "║ ...SUITE                                                                     ║";
const std::string kSpaceBarLine = " ********Pressez la barre d'espacement pour afficher le verset suivant.********";
const std::string kBrowseLine1 = " ****** Pressez la barre d'espacement pour afficher le verset suivant. ******";
const std::string kBrowseLine2 = "  *** Pressez la touche (a) pour afficher les commandes d'enregistrement.***";
const std::string kTableTop = "╔══════════════════════════════════════════════════════════════════════════════╗";
const std::string kNotFound = "  Désolé! votre requette n'existe pas. Vérifiez que vous n'avez pas d'erreur.";
const std::string kFarewell = "                     Que la paix soit avec vous!  Au revoir.";
const std::string kCounter = "          Version (Quervalin Mirotte). Entrez votre recherche numero ";

// What follows a key.
enum class Then {
    Wait,            // the screen stays as it was, nothing drawn
    PromptAgain,     // the screen's prompt again under the typed line
    Own,             // the screen's own processing (its own tests)
    Welcome,
    Version,
    Mode,
    Quit,
    Farewell,
    Help,            // help page 1; q there goes where the screen's help context says
    OtherPage,       // the other help page
    TitleTable,      // the word search's table of titles and its prompt
    NotFound,        // the screen of a title that is no book
    Retry,           // the reference search's counter line and prompt, under what is shown
    RetryOnRow3,     // the same, on a cleared screen after two empty lines
    WordPrompt,      // the word prompt, under what is shown
    // Where the help goes back to, besides the screens above:
    ReferenceBox,    // the reference box, a new counter line and the prompt
    SpaceBarLine,    // the reference browse's waiting line alone
    PromptUnderHelp, // the title prompt under the help page
    WordPromptAlone, // the word prompt alone
    BrowseLines,     // the word browse's two waiting lines alone
};

enum class Screen {
    Welcome, Version, Mode, ReferencePrompt, ReferenceBrowse, TitlePrompt, NotFound, WordPrompt, WordBrowse, Help, Quit,
};

// The keys of the table; on the line screens each is a typed line, "\r" the
// empty line, and Esc and Up are no commands there (Esc erases the typed
// text, Up recalls a line).
const std::string kUp{'\0', kScanUp};
const std::array<std::string, 15> kKeys = {"f", "o", "1", "9", "a", "i", "v", "m", "?", "q", "Q", std::string(kEsc), "x", "\r", kUp};

// The editor's file of an editor key.
std::string editedFile(const std::string& key) {
    if (key == "f") return "etude.txt";
    if (key == "o") return "lumavers.txt";
    if (key == "1") return "enseig01.txt";
    if (key == "9") return "enseig09.txt";
    return "";
}

struct Row {
    Screen screen;
    const char* name;
    bool typedLine;
    std::array<Then, 15> then;  // by kKeys
    Then helpReturn;
};

using enum Then;

// clang-format off
const Row kMatrix[] = {
    //                                         f     o     1     9     a     i        v        m           ?           q           Q           Esc     x           Enter       Up
    {Screen::Welcome, "welcome", false,       {Wait, Wait, Wait, Wait, Help, Version, Version, Version,    Version,    Quit,       Quit,       Quit,   Version,    Version, Version}, Welcome},
    {Screen::Version, "version", false,       {Wait, Wait, Wait, Wait, Help, Welcome, Wait,    Wait,       Wait,       Quit,       Quit,       Quit,   Wait,       Wait, Wait}, Version},
    {Screen::Mode, "mode", false,             {Wait, Wait, Wait, Wait, Help, Welcome, Wait,    TitleTable, TitleTable, Version,    Version,    Quit,   Wait,       Wait, Wait}, Mode},
    {Screen::ReferencePrompt, "reference prompt", true,
                                              {PromptAgain, PromptAgain, PromptAgain, PromptAgain,
                                                                   Help, Welcome, Version, Mode,       Own,        Quit,       Quit,       Own,    Own,        Own, Own}, ReferenceBox},
    {Screen::ReferenceBrowse, "reference browse", false,
                                              {Wait, Wait, Wait, Wait, Help, Welcome, Version, Mode,       Wait,       Retry,      Retry,      Quit,   Wait,       Wait, Wait}, SpaceBarLine},
    {Screen::TitlePrompt, "title prompt", true,
                                              {TitleTable, TitleTable, TitleTable, TitleTable,
                                                                   Help, Welcome, Version, Mode,       TitleTable, Mode,       Mode,       Own,    NotFound,   TitleTable, Own}, PromptUnderHelp},
    {Screen::NotFound, "unknown title", false,
                                              {Wait, Wait, Wait, Wait, Help, Welcome, Version, Mode,       TitleTable, RetryOnRow3, RetryOnRow3, Retry, TitleTable, TitleTable, TitleTable}, TitleTable},
    {Screen::WordPrompt, "word prompt", true,
                                              {PromptAgain, PromptAgain, PromptAgain, PromptAgain,
                                                                   Help, Welcome, Version, Mode,       TitleTable, TitleTable, TitleTable, Own,    Own,        PromptAgain, Own}, WordPromptAlone},
    {Screen::WordBrowse, "word browse", false,
                                              {Wait, Wait, Wait, Wait, Help, Welcome, Version, Mode,       TitleTable, WordPrompt, WordPrompt, Quit,   Wait,       Wait, Wait}, BrowseLines},
    {Screen::Help, "help", false,             {OtherPage, OtherPage, OtherPage, OtherPage,
                                                                   OtherPage, OtherPage, OtherPage, OtherPage, OtherPage, Welcome, Welcome, Welcome, OtherPage, OtherPage, OtherPage}, Welcome},
    {Screen::Quit, "quit", false,             {Wait, Farewell, Wait, Wait, Wait, Wait,    Version, Wait,       Wait,       Wait,       Wait,       Farewell, Wait,     Wait, Wait}, Quit},
};
// clang-format on

void reach(ProgramRun& run, Screen screen) {
    ProgramRun::writeBook("s-jn.txt", {"3.16   Car Dieu a tant aimé le monde.", "3.17   Dieu n'a pas envoyé son Fils."});
    switch (screen) {
    case Screen::Welcome:
        run.press("n");
        return;
    case Screen::Version:
        run.press("n");
        run.press(" ");
        return;
    case Screen::Mode:
        run.toModeScreen();
        return;
    case Screen::ReferencePrompt:
        run.toModeScreen();
        run.press("r");
        return;
    case Screen::ReferenceBrowse:
        run.toModeScreen();
        run.press("r");
        run.typeLine("jn 3.16");
        return;
    case Screen::TitlePrompt:
        run.toModeScreen();
        run.press("m");
        return;
    case Screen::NotFound:
        run.toModeScreen();
        run.press("m");
        run.typeLine("xx");
        return;
    case Screen::WordPrompt:
        run.toWordPrompt("jn");
        return;
    case Screen::WordBrowse:
        run.toWordPrompt("jn");
        run.typeLine("dieu");
        return;
    case Screen::Help:
        run.press("n");
        run.press("a");
        return;
    case Screen::Quit:
        run.press("n");
        run.press("q");
        return;
    }
}

bool lastLinesAre(const ProgramRun& run, const std::vector<std::string>& lines) {
    return lastLines(run.shownLines(), lines.size()) == lines;
}

bool retryShown(const ProgramRun& run) {
    const std::vector<std::string> lines = lastLines(run.shownLines(), 2);
    return lines.size() == 2 && lines[0].starts_with(kCounter) && lines[1] == " -->";
}

// Whether the screen shows what follows; `before` is the screen before the
// key, `typed` the typed line.
bool shows(const ProgramRun& run, Then then, const std::string& before, const std::string& typed) {
    switch (then) {
    case Wait: return run.screenText() == before;
    case PromptAgain:
        return lastLinesAre(run, {" -->" + typed, " -->"}) || lastLinesAre(run, {kWordPrompt + typed, kWordPrompt});
    case Own: return true;
    case Welcome: return run.row(2) == kWelcomeRow;
    case Version: return run.row(5) == kVersionLine;
    case Mode: return run.row(6) == kModeLine;
    case Quit: return run.row(6) == kQuitLine;
    case Farewell: return run.ended() && run.row(8) == kFarewell;
    case Help: return run.row(2) == kHelpPage1Line2;
    case OtherPage: return run.row(2) == kHelpPage2Line2;
    case TitleTable: return run.row(1) == kTableTop && run.row(24) == kScopePrompt;
    case NotFound: return run.row(7) == kNotFound;
    case Retry: return retryShown(run) && run.shownLines().size() > 2;
    case RetryOnRow3: return retryShown(run) && run.shownLines().size() == 2 && run.row(3).starts_with(kCounter);
    case WordPrompt: return run.shownLines().back() == kWordPrompt;
    case ReferenceBox: return run.row(6) == kCounter + "2" && run.row(7) == " -->";
    case SpaceBarLine: return run.shownLines() == std::vector<std::string>{kSpaceBarLine};
    case PromptUnderHelp: return run.row(2) == kHelpPage1Line2 && run.row(24) == kScopePrompt;
    case WordPromptAlone: return run.shownLines() == std::vector<std::string>{kWordPrompt};
    case BrowseLines: return run.shownLines() == std::vector<std::string>{kBrowseLine1, kBrowseLine2};
    }
    return false;
}

TEST(CommandMatrixTest, EachScreenAndKeyLeadWhereTheTableSays) {
    for (const Row& row : kMatrix) {
        for (std::size_t k = 0; k < kKeys.size(); ++k) {
            const std::string& key = kKeys[k];
            if (row.typedLine && (key == kEsc || key == kUp)) continue;
            const std::string name = key == kEsc ? "Esc" : key == "\r" ? "Enter" : key == kUp ? "Up" : key;
            const std::string cell = std::string(row.name) + ", key " + name;
            ProgramRun run;
            reach(run, row.screen);
            const std::string before = run.screenText();
            const std::string typed = key == "\r" ? "" : key;
            if (row.typedLine) run.typeLine(typed);
            else run.press(key);
            EXPECT_TRUE(shows(run, row.then[k], before, typed)) << cell << "\n" << run.screenText();

            const std::string file = editedFile(key);
            const bool editor = !file.empty() && row.screen != Screen::Help && row.screen != Screen::Quit;
            const std::vector<ShellCall> calls = run.terminal().shellCalls();
            EXPECT_EQ(calls.size(), editor ? 1u : 0u) << cell;
            if (editor && !calls.empty()) {
                EXPECT_EQ(calls[0].args, std::vector<std::string>{file}) << cell;
            }

            const bool browsing = row.screen == Screen::ReferenceBrowse || row.screen == Screen::WordBrowse;
            const bool stays = row.then[k] == Wait || row.then[k] == Help;
            EXPECT_EQ(run.files().isOpen(1), browsing && stays) << cell << ": the book file";

            if (row.then[k] == Help) {
                run.press("q");
                EXPECT_TRUE(shows(run, row.helpReturn, "", "")) << cell << ", then q in the help\n" << run.screenText();
                EXPECT_EQ(run.files().isOpen(1), browsing) << cell << ", then q in the help: the book file";
            }
        }
    }
}

}  // namespace
}  // namespace lumavers::test
