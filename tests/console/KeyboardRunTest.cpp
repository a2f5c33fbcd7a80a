// The keyboard through the whole program: what a terminal sends (decoded by
// the backend's KeyDecoder) at line prompts and single-key screens.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "support/ProgramRun.h"
#include "support/ScreenTexts.h"

namespace lumavers::test {
namespace {

const std::string kCounter2 = "          Version (Quervalin Mirotte). Entrez votre recherche numero 2";

constexpr const char* kUp = "\x1b[A";
constexpr const char* kDown = "\x1b[B";
constexpr const char* kLeft = "\x1b[D";

// The last row that shows text.
std::string lastShown(const ProgramRun& run) {
    const std::vector<std::string> lines = run.shownLines();
    return lines.empty() ? std::string() : lines.back();
}

class KeyboardRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramRun::writeBook("s-jn.txt", {
            "1.1    Il a procuré la paix.",
            "3.16   Car Dieu a tant aimé le monde.",
            "3.17   Le coeur de l'amour.",
        });
    }
    static void toReferencePrompt(ProgramRun& run) {
        run.toModeScreen();
        run.press("r");
    }
};

TEST_F(KeyboardRunTest, LineEditingKeys) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string line;
    };
    const Case cases[] = {
        {"Ctrl-A goes to the start", "jn 3.16\x01x", "xjn 3.16"},
        {"Ctrl-E goes to the end", "jn 3.16\x01\x05x", "jn 3.16x"},
        {"Ctrl-U erases up to the cursor", std::string("jn 3.16") + kLeft + kLeft + "\x15", "16"},
        {"Ctrl-K erases from the cursor", std::string("jn 3.16") + kLeft + kLeft + "\x0b", "jn 3."},
        {"Ctrl-W erases the word before the cursor", "jn 3.16\x17", "jn"},
        {"Ctrl-W takes the blanks before the word too", "jn 3.16  \x17", "jn"},
        {"Ctrl-W in the middle", std::string("jn 3.16") + kLeft + kLeft + kLeft + kLeft + "\x17", "3.16"},
        {"Home, End, Delete", "jn 3.16\x1b[H\x1b[3~\x1b[Fx", "n 3.16x"},
        {"Esc still erases the line", "jn 3.16\x1b", ""},
        // Keys without a meaning at a line prompt are ignored, whole.
        {"Alt+letter, Shift-Tab, F13, keypad 5, Ctrl-Up",
         "jn\x1b" "a\x1b[Z\x1b[25~\x1b[E\x1b[1;5A 3.16", "jn 3.16"},
        {"mouse reports", "jn\x1b[M !!\x1b[<0;5;5M 3.16", "jn 3.16"},
        // Bytes that are no character are dropped; the next key counts.
        {"invalid UTF-8", "\xe9j\xff\x80n\xc3 3.16", "jn 3.16"},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        toReferencePrompt(run);
        run.sendBytes(c.bytes);
        EXPECT_EQ(run.row(7), " -->" + c.line) << c.name;
        EXPECT_EQ(run.row(8), "") << c.name << ": the line is not entered";
    }
}

TEST_F(KeyboardRunTest, AReferenceTypedAfterAnInvalidByteIsFound) {
    ProgramRun run;
    toReferencePrompt(run);
    run.sendBytes("\xe9jn 3.16\r");
    EXPECT_EQ(run.row(8), "-JN 3.16   Car Dieu a tant aimé le monde.");
}

TEST_F(KeyboardRunTest, UpAndDownRecallTheLinesOfTheirOwnKindOfPrompt) {
    ProgramRun run;
    toReferencePrompt(run);
    run.typeLine("jn 1.1");
    run.press("q");
    run.typeLine("jn 3.16");
    run.press("q");
    const int prompt = run.cursorRow();
    ASSERT_EQ(run.row(prompt), " -->");
    run.sendBytes(kUp);
    EXPECT_EQ(run.row(prompt), " -->jn 3.16");
    run.sendBytes(kUp);
    EXPECT_EQ(run.row(prompt), " -->jn 1.1");
    run.sendBytes(kUp);
    EXPECT_EQ(run.row(prompt), " -->jn 1.1") << "the oldest line stays";
    run.sendBytes(kDown);
    EXPECT_EQ(run.row(prompt), " -->jn 3.16");
    run.sendBytes(kDown);
    EXPECT_EQ(run.row(prompt), " -->") << "Down past the newest gives an empty line";
    run.sendBytes(std::string(kUp) + "\r");
    EXPECT_EQ(run.row(prompt + 1), "-JN 3.16   Car Dieu a tant aimé le monde.") << "a recalled line is entered as typed";

    // The scope prompt and the word prompt have histories of their own.
    run.press("m");
    run.press("m");
    run.sendBytes(kUp);
    EXPECT_EQ(lastShown(run), kScopePrompt) << "no title typed yet";
    run.typeLine("jn");
    run.sendBytes(kUp);
    EXPECT_EQ(lastShown(run), kWordPrompt) << "no word typed yet";
    run.typeLine("paix");
    run.press("q");     // the browse, back to the word prompt
    run.typeLine("q");  // to the scope prompt
    run.sendBytes(kUp);
    EXPECT_EQ(lastShown(run), kScopePrompt + "jn");
}

TEST_F(KeyboardRunTest, APasteIsTypedTextAtALinePromptAndNothingOnASingleKeyScreen) {
    ProgramRun run;
    // The colour question and the welcome screen take single keys: a paste
    // holding "n", "a" (help) or "v" does nothing there.
    run.sendBytes("\x1b[200~n\na\r\nv\x1b[201~");
    EXPECT_TRUE(run.shows(kQuestionLine)) << run.screenText();
    run.press("n");
    const std::string welcome = run.screenText();
    run.sendBytes("\x1b[200~a\nv\ns\x1b[201~");
    EXPECT_EQ(run.screenText(), welcome);
    run.press(" ");
    run.press("s");
    run.press("m");
    run.typeLine("jn");
    run.sendBytes("\x1b[200~paix\namour\r\njoie\x1b[201~");
    EXPECT_EQ(lastShown(run), kWordPrompt + "paix amour joie") << "line breaks are blanks, never Enter";
    run.sendBytes("\x15\x1b[200~\x1b\x01paix\x1b[201~\r");
    EXPECT_TRUE(run.shows(kWordPrompt + "paix")) << "Esc and Ctrl-A in a paste are no editing keys";
    EXPECT_TRUE(run.shows("Veillez patienter pendant la recherche de (paix)...")) << run.screenText();
}

TEST_F(KeyboardRunTest, ShiftTabAndOtherUnknownKeysAreAnyKeyOnTheWelcomeScreen) {
    for (const char* bytes : {"\x1b[Z", "\x1b[25~", "\x1b" "x"}) {
        ProgramRun run;
        run.press("n");
        ASSERT_EQ(run.row(2), kWelcomeRow);
        run.sendBytes(bytes);
        EXPECT_TRUE(run.shows(kVersionLine)) << testing::PrintToString(std::string(bytes)) << "\n" << run.screenText();
    }
}

TEST_F(KeyboardRunTest, TypedCharactersWithoutACp437ByteTakeTheirStandIn) {
    struct Case {
        const char* typed;
        std::string label;
        std::string verse;
    };
    const Case cases[] = {
        {"cœur", "(coeur)", " -JN 3.17   Le COEUR de l'amour."},
        {"l’amour", "(l'amour)", " -JN 3.17   Le coeur de L'AMOUR."},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        run.toWordPrompt();
        run.sendBytes(std::string(c.typed) + "\r");
        EXPECT_TRUE(run.shows("Veillez patienter pendant la recherche de " + c.label + "...")) << run.screenText();
        EXPECT_TRUE(run.shows(c.verse)) << run.screenText();
    }
}

TEST_F(KeyboardRunTest, HeldKeysDoNotRunOnIntoTheNextPrompt) {
    {
        // The space bar held past the last verse of a book.
        ProgramRun run;
        toReferencePrompt(run);
        run.typeLine("jn 3.16");
        run.hold(" ", 6);
        EXPECT_TRUE(run.shows("  -LE DERNIER VERSET DE JN EST ATTEINT.")) << run.screenText();
        EXPECT_EQ(run.row(run.cursorRow()), " -->") << "the spaces still held were dropped";
        run.typeLine("jn 3.16");
        EXPECT_EQ(lastShown(run), " ********Pressez la barre d'espacement pour afficher le verset suivant.********");
        EXPECT_TRUE(run.shows("-JN 3.16   Car Dieu a tant aimé le monde."));
    }
    {
        // Past the end of a word search, and of a save-all.
        for (const char* key : {" ", "t"}) {
            ProgramRun run;
            run.toWordPrompt();
            run.typeLine("coeur");
            run.hold(key, 6);
            EXPECT_TRUE(run.shows(kClosing)) << key << "\n" << run.screenText();
            EXPECT_EQ(lastShown(run), kWordPrompt) << key;
            run.typeLine("paix");
            EXPECT_TRUE(run.shows("Veillez patienter pendant la recherche de (paix)...")) << key << "\n"
                                                                                           << run.screenText();
        }
    }
}

TEST_F(KeyboardRunTest, CtrlLRedrawsEveryScreenAndIsNoKey) {
    ProgramRun run;
    run.sendBytes("\x0c");
    EXPECT_EQ(run.terminal().repaints(), 1);
    EXPECT_TRUE(run.shows(kQuestionLine));
    EXPECT_FALSE(run.shows("        Désolé! vous devez presser soit la touche (o) pour (oui),")) << "not a wrong key";
    run.press("n");
    run.sendBytes("\x0c");
    EXPECT_EQ(run.terminal().repaints(), 2);
    EXPECT_EQ(run.row(2), kWelcomeRow) << "the welcome screen still waits";
    run.press(" ");
    run.press("s");
    run.press("r");
    run.sendBytes("jn\x0c 3.16");
    EXPECT_EQ(run.terminal().repaints(), 3);
    EXPECT_EQ(run.row(7), " -->jn 3.16");
}

TEST_F(KeyboardRunTest, AKeyPastTheLongestLineRingsTheBell) {
    ProgramRun run;
    toReferencePrompt(run);
    run.type(std::string(255, 'x'));
    EXPECT_EQ(run.terminal().beeps(), 0);
    run.press("y");
    run.press("z");
    EXPECT_EQ(run.terminal().beeps(), 2) << "one ring per key refused";
    run.sendBytes("\x1b[200~" + std::string(40, 'p') + "\x1b[201~");
    EXPECT_EQ(run.terminal().beeps(), 3) << "one ring for a paste that does not fit";
    run.type("abc");
    EXPECT_EQ(run.terminal().beeps(), 4) << "one ring for keys typed in a row";
    run.press("\r");
    EXPECT_EQ(run.screen().rowText(7).substr(4, 76) + run.screen().rowText(8) + run.screen().rowText(9) +
                  run.screen().rowText(10).substr(0, 19),
              std::string(255, 'x'));
}

// A megabyte fed to a prompt at once, typed or pasted: every key is applied
// before the line is drawn again, and the keys refused ring once.
TEST_F(KeyboardRunTest, AMegabyteAtAPromptIsTakenInWithAFewDrawsAndOneBell) {
    const std::string letters(1 << 20, 'a');
    const std::pair<const char*, std::string> cases[] = {
        {"typed", letters},
        {"pasted", "\x1b[200~" + letters + "\x1b[201~"},
    };
    for (const auto& [name, bytes] : cases) {
        ProgramRun run;
        toReferencePrompt(run);
        const int drawsBefore = run.terminal().draws();
        run.sendBytes(bytes);
        EXPECT_LE(run.terminal().draws() - drawsBefore, 2) << name << ": not a draw per key";
        EXPECT_EQ(run.terminal().beeps(), 1) << name;
        EXPECT_EQ(run.row(7), " -->" + std::string(76, 'a')) << name;
        EXPECT_EQ(run.row(11), "") << name << ": the line stops at its longest";
        run.esc();
        run.typeLine("jn 3.16");
        EXPECT_EQ(run.row(8), "-JN 3.16   Car Dieu a tant aimé le monde.") << name << "\n" << run.screenText();
    }
}

// The space bar tapped or held on past the end of a browse or a search: the
// spaces that come in the moment after it, each soon after the one before,
// do not start the next line; a space typed later does.
TEST_F(KeyboardRunTest, SpacesRightAfterTheEndDoNotStartTheNextLine) {
    using std::chrono::milliseconds;
    struct Case {
        const char* name;
        const char* title;  // the word search's, or "" for the reference search
        const char* query;
        std::vector<std::string> endKeys;  // pressed after the query, the last one ends it
        const char* shownAfter;
    };
    const Case cases[] = {
        {"the last verse of a book", "", "jn 3.16", {" ", " "}, "-JN 3.16   Car Dieu a tant aimé le monde."},
        {"the end of a word search", "jn", "coeur", {" "}, " -JN 3.17   Le COEUR de l'amour."},
        {"the end of a save-all", "jn", "coeur", {"t"}, " -JN 3.17   Le COEUR de l'amour."},
        {"a word search that finds nothing", "jn", "zzz", {}, "Veillez patienter pendant la recherche de (zzz)..."},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        if (*c.title) {
            run.toWordPrompt(c.title);
        } else {
            toReferencePrompt(run);
        }
        run.typeLine(c.query);
        for (const std::string& key : c.endKeys) run.press(key);
        const std::string prompt = lastShown(run);
        ASSERT_TRUE(prompt == " -->" || prompt == kWordPrompt) << c.name << "\n" << run.screenText();
        for (const int after : {100, 200, 200, 500}) run.pressAfter(milliseconds(after), " ");
        EXPECT_EQ(lastShown(run), prompt) << c.name;
        // Spaces at the start would make the reference faulty, the query not found.
        run.typeLine(c.query);
        EXPECT_TRUE(run.shows(c.shownAfter)) << c.name << "\n" << run.screenText();
    }
    // Later, a space at the start of a query is the user's.
    ProgramRun run;
    run.toWordPrompt();
    run.typeLine("zzz");
    run.pressAfter(milliseconds(800), " ");
    run.typeLine("coeur");
    EXPECT_TRUE(run.shows("Veillez patienter pendant la recherche de ( coeur)...")) << run.screenText();
}

// On the browse screens an editor key typed in a row with other keys is
// part of a reference typed over the verse, not a command.
TEST_F(KeyboardRunTest, AReferenceTypedOverAVerseStartsNoEditor) {
    for (const bool wordSearch : {false, true}) {
        ProgramRun run;
        if (wordSearch) {
            run.toWordPrompt();
            run.typeLine("r");  // in every verse
        } else {
            toReferencePrompt(run);
            run.typeLine("jn 1.1");
        }
        run.type("jn 3.17");
        run.pressAfter(std::chrono::milliseconds(200), "o");
        EXPECT_TRUE(run.terminal().shellCalls().empty()) << wordSearch;
        run.press("3");
        ASSERT_EQ(run.terminal().shellCalls().size(), 1u) << wordSearch << ": a key pressed on its own\n"
                                                          << run.screenText();
        EXPECT_EQ(run.terminal().shellCalls()[0].args, std::vector<std::string>{"enseig03.txt"});
    }
}

}  // namespace
}  // namespace lumavers::test
