/*
 * Checks the notebook byte for byte after saves of one verse and of a whole word search, along
 * with the screen, the results file and the saving state they leave. Session feeds CP437 text to
 * saveOneVerse directly, or to endWordSearch through kResultsFile, and each test compares
 * kNotebookFile with text put together by the header helpers and batch(). Saves append, so the
 * expected text grows with each save and starts with whatever the notebook held before. A test
 * that depends on existing files writes them before the save that meets them. What one save
 * remembers lives in the Session, while the notebook file outlasts it, which is how the encoding
 * tests tell a remembered judgement from a fresh one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/Console.h"
#include "files/TextFile.h"
#include "notebook/NotebookText.h"
#include "notebook/NotebookWriter.h"
#include "notebook/ScratchFiles.h"
#include "program/Program.h"
#include "screens/ShellScreens.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"
#include "text/Cp437.h"
#include "text/NumberedError.h"
#include "wordsearch/WordScan.h"

namespace lumavers {
namespace {

using test::TempFolder;

namespace fs = std::filesystem;

// The program as the notebook sees it, without the screen loop: the writer
// never waits for a key, so it runs on the test's thread.
struct Session : test::ProgramRun {
    // The prefix picks the version whose name the headers carry: "s-" gives Quervalin Mirotte and
    // "d-" gives Halverance. The label must stay the one wordHeader() is built with, or the word
    // search expectations no longer match.
    explicit Session(std::string_view prefix = "s-") : ProgramRun(Entries{prefix}) {
        program().state.scan.query.label = "(amour)";
    }
    void saveFromReference(const std::string& line) {
        program().state.notebook.saving = Saving::ReferenceVerse;
        saveOneVerse(program(), line);
    }
    // Puts saving back to None itself once the verse is written; saveFromReference does not touch
    // the state again after its save.
    void saveFromWordBrowse(const std::string& line) {
        program().state.notebook.saving = Saving::FoundVerse;
        saveOneVerse(program(), line);
        program().state.notebook.saving = Saving::None;
    }
    // The results file has to be complete before endWordSearch runs, since that call reads it. The
    // caller supplies the "eof" line that ends the results; leaving it out gives error 62, which
    // FileFaults relies on. The returned Entry is where the program would go next.
    Entry saveAll(const std::string& results) {
        TempFolder::write(kResultsFile, results);
        program().state.notebook.saving = Saving::WholeSearch;
        return endWordSearch(program());
    }
    // What the error screen and the start-up after it do.
    void restart(const NumberedError& error) {
        // Each key is pressed before the call that reads it: both screens run on this same thread,
        // so nobody could press a key once they are waiting.
        press("\r");
        runErrorScreen(program(), error);
        press("n");
        runStartUp(program());
    }
};

// Ends every line, the last one included, so an empty string in the list becomes a bare line end:
// {"a", ""} gives "a\r\n\r\n". An empty list gives an empty string.
std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::string cp(std::string_view cp437) { return std::string(cp437); }
std::string dashes(std::size_t n) { return std::string(n, '-'); }
std::string spaces(std::size_t n) { return std::string(n, ' '); }
std::string run(std::size_t n, char c) { return std::string(n, c); }

const std::string kRule(78, '=');
const std::string kOldNotes = "Mes notes d'hier\r\n";
// Twenty spaces, 38 characters of message and 22 spaces make 80, the full width of a row, because
// exactRow compares the trailing spaces too.
const std::string kClosingRow = "                    <<<<<<<< Fin de la recherche. >>>>>>>>" + spaces(22);

// The headers as a UTF-8 notebook holds them.
std::string referenceHeader() { return cp437ToUtf8(notebookHeader(true, Version{VersionId::First, "Quervalin Mirotte", {}}, "")); }
// Fits a Session with the default "s-" prefix and its "(amour)" label; other versions or labels
// need a text of their own. notebookHeader returns CP437, which is why tests of CP437 notebooks
// use its result without this conversion. These helpers call the program's own function, so the
// wording of a header is pinned down in RecordsOfTheFourHeaders, where it is spelled out.
std::string wordHeader() { return cp437ToUtf8(notebookHeader(false, Version{VersionId::First, "Quervalin Mirotte", {}}, "(amour)")); }
// One batch of whole lines: each line, then the two empty lines that end a batch.
std::string batch(const std::vector<std::string>& lines) { return crlf(lines) + "\r\n\r\n"; }

// Result lines of `length` characters, numbered so that their order shows.
std::vector<std::string> resultLines(std::size_t count, std::size_t length) {
    std::vector<std::string> lines;
    for (std::size_t n = 1; n <= count; ++n) {
        const std::string line = " -GE 1." + std::to_string(n) + " ";
        lines.push_back(line + run(length - line.size(), 'a'));
    }
    return lines;
}

// The notebook is UTF-8: the expected records are written here as UTF-8 text.
TEST(NotebookWriterTest, RecordsOfTheFourHeaders) {
    // The program works in CP437, so the verse goes in with one byte for "é" and is expected in
    // the notebook with two. The result line below is plain ASCII and is the same in both
    // encodings.
    const std::string verse = cp("-JN 3.16    Car Dieu a tant aimé le monde"_cp437);
    const std::string verseUtf8 = "-JN 3.16    Car Dieu a tant aimé le monde";
    const std::string result = cp(" -1JN 4.8    Dieu est amour."_cp437);
    struct Case {
        const char* name;
        const char* prefix;
        std::function<void(Session&)> save;
        std::string expected;
    };
    // The dashes are as many as the characters of the title above them, not its bytes: 58 and 51
    // for the word search, 61 and 54 for the reference search, where each "É" takes two bytes in
    // UTF-8 but one dash. The last two empty strings of each list are the empty lines that end a
    // batch.
    const Case cases[] = {
        {"one verse from the word search, first version", "s-",
         [&](Session& s) { s.saveFromWordBrowse(verse); },
         crlf({kRule, "          MODE DE RECHERCHE PAR MOT(S); VERSION (Quervalin Mirotte).", spaces(10) + dashes(58),
               "          Résultat de votre recherche contenant: (amour)", "", verseUtf8, "", ""})},
        {"save-all, second version", "d-",
         [&](Session& s) {
             s.program().state.scan.query.label = "(amour) et (paix)";
             s.saveAll(result + "\r\neof\r\n");
         },
         crlf({kRule, "             MODE DE RECHERCHE PAR MOT(S); VERSION (Halverance).", spaces(13) + dashes(51),
               "             Résultat de votre recherche contenant: (amour) et (paix)", "", result, "",
               ""})},
        {"one verse from the reference search, first version", "s-",
         [&](Session& s) { s.saveFromReference(verse); },
         crlf({kRule, "          MODE DE RECHERCHE PAR RÉFÉRENCE; VERSION (Quervalin Mirotte).",
               spaces(10) + dashes(61), "", verseUtf8, "", ""})},
        {"one verse from the reference search, second version", "d-",
         [&](Session& s) { s.saveFromReference(verse); },
         crlf({kRule, "            MODE DE RECHERCHE PAR RÉFÉRENCE; VERSION (Halverance).",
               spaces(12) + dashes(54), "", verseUtf8, "", ""})},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, since a notebook left by the case before would be appended
        // to. Declared ahead of the session, it is destroyed after it.
        TempFolder folder;
        Session session(c.prefix);
        c.save(session);
        EXPECT_EQ(TempFolder::read(kNotebookFile), c.expected) << c.name;
    }
}

TEST(NotebookWriterTest, WrapsAtSeventyNineColumns) {
    // The two kinds of save take their text by different ways, a string argument or the results
    // file, and write different headers, but must wrap alike.
    enum Kind { OneVerse, SaveAll };
    // A verse display line of n characters with one space in its text.
    const auto verse = [](std::size_t n) { return "-JN 1.1 " + run(30, 'a') + " " + run(n - 39, 'b'); };
    // The part of a verse() line up to and including its one space: 8 + 30 + 1 = 39 characters.
    // When the line is wrapped, this is the whole first line, with the space kept at its end.
    const std::string head = "-JN 1.1 " + run(30, 'a') + " ";
    struct Case {
        const char* name;
        Kind kind;
        std::string input;  // the verse line, or the whole of bibtempo.txt
        std::vector<std::string> lines;
    };
    // A line of 78 characters stays whole and one of 79 is broken after its last space. The
    // save-all inputs begin with one more space, so verse(78) makes 79 characters there and is
    // wrapped, though it fits as one verse. In the run of 200 letters the only space is the eighth
    // character, so "-JN 1.1 " stands alone and the letters follow as 79 + 79 + 42.
    const Case cases[] = {
        {"77 characters, one verse", OneVerse, verse(77), {verse(77)}},
        {"78 characters, one verse", OneVerse, verse(78), {verse(78)}},
        {"79 characters, one verse", OneVerse, verse(79), {head, run(40, 'b')}},
        {"80 characters, one verse", OneVerse, verse(80), {head, run(41, 'b')}},
        {"77 characters, save-all", SaveAll, " " + verse(77) + "\r\neof\r\n", {" " + verse(77)}},
        {"78 characters, save-all", SaveAll, " " + verse(78) + "\r\neof\r\n", {" " + head, run(39, 'b')}},
        {"79 characters, save-all", SaveAll, " " + verse(79) + "\r\neof\r\n", {" " + head, run(40, 'b')}},
        {"80 characters, save-all", SaveAll, " " + verse(80) + "\r\neof\r\n", {" " + head, run(41, 'b')}},
        {"a 79th character that is a space ends the line", OneVerse, "-JN 1.1 " + run(70, 'a') + " fin",
         {"-JN 1.1 " + run(70, 'a') + " ", "fin"}},
        {"the line after it may begin with a space", OneVerse, "-JN 1.1 " + run(70, 'a') + "  fin",
         {"-JN 1.1 " + run(70, 'a') + " ", " fin"}},
        {"a run without a space is cut after every 79th character", OneVerse, "-JN 1.1 " + run(200, 'a'),
         {"-JN 1.1 ", run(79, 'a'), run(79, 'a'), run(42, 'a')}},
        {"trailing spaces are removed on reading", OneVerse, verse(78) + "     ", {verse(78)}},
        {"an empty line left by a flush stays; the end line may carry spaces", SaveAll, " -GE 1.1 a\r\n\r\n -GE 1.2 b  \r\neof   \r\n",
         {" -GE 1.1 a", "", " -GE 1.2 b"}},
        {"a CR without its LF is text of the line, shown as its glyph", SaveAll, " -GE 1.1 a\rb\r\r\neof\r\n",
         {" -GE 1.1 a♪b♪"}},
    };
    for (const Case& c : cases) {
        {
            // The inner block ends this session and its folder before the second half starts, so
            // the save-all below begins with no notebook and writes its own header.
            TempFolder folder;
            Session session;
            if (c.kind == OneVerse) {
                session.saveFromReference(c.input);
            } else {
                session.saveAll(c.input);
            }
            const std::string header = c.kind == OneVerse ? referenceHeader() : wordHeader();
            EXPECT_EQ(TempFolder::read(kNotebookFile), header + batch(c.lines)) << c.name;
        }
        // The same lines in a batch of a save-all after its first, which is
        // written once the notebook is judged: the lines behind it are
        // wrapped as they come.
        TempFolder folder;
        Session session;
        const std::vector<std::string> first = resultLines(100, 78);  // 8000 characters: one batch
        // The first hundred lines fill a batch exactly, which leaves the case's text to open the
        // second one. A one-verse input gets its line end and the end line here, since it was not
        // written as a results file; the header is then the word search's for both kinds.
        session.saveAll(crlf(first) + (c.kind == OneVerse ? c.input + "\r\neof\r\n" : c.input));
        EXPECT_EQ(TempFolder::read(kNotebookFile), wordHeader() + batch(first) + batch(c.lines))
            << c.name << ", in a later batch";
    }
}

TEST(NotebookWriterTest, SaveAllIsWrittenInBatchesUnderOneHeader) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::size_t> batches;  // lines per batch
    };
    // Lines of 78 characters take 80 bytes with their line end; with the 99th
    // one character shorter the first 100 lines come to 7999 bytes.
    std::vector<std::string> short7999 = resultLines(102, 78);
    short7999[98].pop_back();
    // A batch closes as soon as its lines, with their line ends, reach 8000 bytes. Lines of 70
    // characters take 72 bytes: 111 of them come to 7992, so the 112th closes the batch at 8064,
    // and 250 lines give 112 + 112 + 26. In the short case 100 lines stop at 7999, the next brings
    // 8079, and one line is left over. No empty batch follows when the end line comes right after
    // a full one.
    const Case cases[] = {
        {"several batches", resultLines(250, 70), {112, 112, 26}},
        {"8000 characters close a batch", resultLines(103, 78), {100, 3}},
        {"7999 characters wait for the next line", short7999, {101, 1}},
        {"a full batch just before the end line", resultLines(100, 78), {100}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        Session session;
        const std::vector<std::string>& lines = c.lines;
        std::string expected = wordHeader();
        auto next = lines.begin();
        for (std::size_t count : c.batches) {
            expected += batch({next, next + static_cast<long>(count)});
            next += static_cast<long>(count);
        }
        // Checks the case itself: batch counts that do not add up to its lines would make the
        // expected text wrong, not the program.
        ASSERT_EQ(next, lines.end()) << c.name;

        // Takes up row 1, so the closing message must come out on row 2, below what the search has
        // already shown, and not over it.
        session.console().printLine("verset");
        EXPECT_EQ(session.saveAll(crlf(lines) + "eof\r\n"), Entry::WordPrompt) << c.name;
        EXPECT_EQ(TempFolder::read(kNotebookFile), expected) << c.name;
        EXPECT_EQ(TempFolder::read(kResultsFile), "") << c.name;
        EXPECT_EQ(session.exactRow(2), kClosingRow) << c.name;
        EXPECT_EQ(session.program().state.notebook.saving, Saving::None) << c.name;
    }
}

TEST(NotebookWriterTest, EndOfASearchWithNothingToWrite) {
    struct Case {
        const char* name;
        const char* results;
        Saving saving;
    };
    // The header goes out with the first batch, so results without a line create no notebook at
    // all, not even one holding a header. In the second case there is a verse, but saving is None.
    // Both still empty the results file and show the closing message.
    const Case cases[] = {
        {"save-all of a results file holding only its end line", "eof\r\n", Saving::WholeSearch},
        {"verses found without a save-all", " -GE 1.1 a\r\neof\r\n", Saving::None},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        Session session;
        // Written here and not through Session::saveAll, which would set WholeSearch and so lose
        // the difference between the two cases.
        TempFolder::write(kResultsFile, c.results);
        session.program().state.notebook.saving = c.saving;
        session.console().printLine("verset");
        EXPECT_EQ(endWordSearch(session.program()), Entry::WordPrompt) << c.name;
        EXPECT_FALSE(fs::exists(kNotebookFile)) << c.name;
        EXPECT_EQ(TempFolder::read(kResultsFile), "") << c.name;
        EXPECT_EQ(session.exactRow(2), kClosingRow) << c.name;
        EXPECT_EQ(session.console().screen().row(), 3) << c.name;
    }
}

TEST(NotebookWriterTest, ClosingMessageColours) {
    struct Case {
        bool colourMode;
        int messageForeground;
        int foregroundAfter;
    };
    const Case cases[] = {{true, 14, 8}, {false, kDefaultColour, kDefaultColour}};
    for (const Case& c : cases) {
        TempFolder folder;
        Session session;
        session.program().state.colourMode = c.colourMode;
        TempFolder::write(kResultsFile, "eof\r\n");
        endWordSearch(session.program());
        // Nothing was printed before, so the message is on row 1, and column 21 falls on its
        // opening "<" signs after the twenty spaces. The foreground is checked apart from the
        // cell, as it colours whatever is printed next.
        EXPECT_EQ(session.console().screen().cell(1, 21).fg, c.messageForeground) << c.colourMode;
        EXPECT_EQ(session.console().screen().foreground(), c.foregroundAfter) << c.colourMode;
    }
}

TEST(NotebookWriterTest, OneVerseSavesOnlyAppend) {
    TempFolder::write(kNotebookFile, kOldNotes);
    TempFolder::write("s-jn.txt", "3.16    Car Dieu\r\n3.17    Dieu, en effet\r\neof\r\n");
    TempFolder::write(kResultsFile, " -JN 3.16    Car Dieu\r\n");
    Session session;
    // Channel 1 stands for a book being browsed, one line already read. The saves must leave both
    // the channel and its place in the book alone, so that the next readLine gives verse 17.
    session.files().open("s-jn.txt", 1, FileMode::Read);
    session.files().readLine(1);

    session.saveFromReference("-JN 3.16    Car Dieu");
    session.saveFromWordBrowse("-JN 3.16    Car Dieu");

    // Two saves in a row do not share a header, even with the same verse: each record brings the
    // header of its own kind of search.
    EXPECT_EQ(TempFolder::read(kNotebookFile), kOldNotes + referenceHeader() + batch({"-JN 3.16    Car Dieu"}) +
                                                   wordHeader() + batch({"-JN 3.16    Car Dieu"}));
    EXPECT_EQ(session.program().state.notebook.saving, Saving::None);
    EXPECT_EQ(session.files().readLine(1), "3.17    Dieu, en effet") << "the browsed book stays open where it was";
    EXPECT_EQ(TempFolder::read(kResultsFile), " -JN 3.16    Car Dieu\r\n") << "the search's results are kept";
    EXPECT_EQ(session.exactRow(1), spaces(80)) << "a one-verse save shows nothing";
}

// Text a save or a scan left in the writer's fields never reaches the next save.
TEST(NotebookWriterTest, SaveWritesOnlyItsOwnText) {
    struct Case {
        const char* name;
        bool saveAll;
    };
    const Case cases[] = {{"one verse", false}, {"save-all", true}};
    for (const Case& c : cases) {
        TempFolder folder;
        Session session;
        AppState& s = session.program().state;
        // Text left over as if from an earlier scan. It must not show up in the notebook, and the
        // save has to leave the buffer empty.
        s.resultBuffer = " -GE 1.1 vieux\r\n";
        if (c.saveAll) {
            session.saveAll(" -JN 3.16 a\r\neof\r\n");
            EXPECT_EQ(TempFolder::read(kNotebookFile), wordHeader() + batch({" -JN 3.16 a"})) << c.name;
        } else {
            session.saveFromReference("-JN 3.16 a");
            EXPECT_EQ(TempFolder::read(kNotebookFile), referenceHeader() + batch({"-JN 3.16 a"})) << c.name;
        }
        EXPECT_EQ(s.resultBuffer, "") << c.name;
    }
}

// A save appends in the notebook's own encoding: UTF-8, unless the notebook
// holds bytes of 0x80 or more and not one valid UTF-8 sequence (a CP437
// notebook), so that a stray byte never makes a file of two encodings; after
// a record that was cut, the next starts on a line of its own. The second
// record is judged from what the first save remembered, the third by a new
// program that reads the whole file: all agree.
TEST(NotebookWriterTest, TheNotebookKeepsItsEncoding) {
    const std::string verse = cp("-JN 3.16    Car Dieu a tant aimé le monde"_cp437);
    const std::string utf8Record = referenceHeader() + batch({"-JN 3.16    Car Dieu a tant aimé le monde"});
    const std::string cp437Record = notebookHeader(true, Version{VersionId::First, "Quervalin Mirotte", {}}, "") + batch({verse});
    // With this size the last case puts 65535 letters before "é", so its two bytes lie on either
    // side of the 64 KiB mark; a reader that judged each block by itself would see two stray bytes
    // and take the notebook for CP437.
    const std::string block(64 * 1024, 'a');
    struct Case {
        const char* name;
        std::optional<std::string> before;  // none: no notebook yet
        std::string lineEnd;                // what the first record begins with
        bool utf8;
    };
    // The line end added depends on how the notebook stops: nothing after "\r\n", a full "\r\n"
    // after text, and just "\n" after a lone "\r", which completes the pair. A lead byte such as
    // 0xC3 at the very end counts for neither encoding, so an ASCII notebook cut there is still
    // continued in UTF-8, while 0xE9 followed by "\r\n" is a stray byte and makes it CP437.
    const Case cases[] = {
        {"no notebook", std::nullopt, "", true},
        {"an empty notebook", "", "", true},
        {"a UTF-8 notebook", "Mes notes d'été\r\n", "", true},
        {"a UTF-8 record cut inside \"é\"", "Mes notes d'été\r\n" + referenceHeader().substr(0, 100) + "\xc3", "\r\n",
         true},
        {"an ASCII notebook whose first record was cut inside \"É\"", "Mes notes\r\n" + referenceHeader().substr(0, 100) + "\xc3",
         "\r\n", true},
        {"one Latin-1 byte typed into a UTF-8 notebook", "Mes notes d'été\r\ncaf\xe9\r\n", "", true},
        {"stray bytes at the end of a UTF-8 notebook", "été\r\n\xc3\xc3", "\r\n", true},
        {"one Latin-1 byte in an ASCII notebook", "Mes notes\r\ncaf\xe9\r\n", "", false},
        {"a CP437 notebook", cp("Mes notes d'été\r\n"_cp437) + cp437Record, "", false},
        {"a CP437 record cut short", cp("Mes notes d'été\r\n"_cp437) + cp437Record.substr(0, 150), "\r\n", false},
        {"a record cut between CR and LF", "Mes notes d'été\r", "\n", true},
        {"a CP437 byte far from the start", block + block + "\x82\r\n", "", false},
        {"a UTF-8 character across two blocks read", block.substr(1) + "é\r\n", "", true},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        if (c.before) TempFolder::write(kNotebookFile, *c.before);
        const std::string record = c.utf8 ? utf8Record : cp437Record;
        std::string expected = c.before.value_or("") + c.lineEnd + record;
        {
            // This session is gone before the next one starts, so the third record cannot lean on
            // anything it remembered. The line end is added for the first record alone, because
            // that record closes its own last line.
            Session session;
            session.saveFromReference(verse);
            // Compared inside EXPECT_TRUE so that a failure prints the name of the case and not
            // two texts that may exceed 128 KiB.
            EXPECT_TRUE(TempFolder::read(kNotebookFile) == expected) << c.name << ": the first record";
            session.saveFromReference(verse);
            expected += record;
            EXPECT_TRUE(TempFolder::read(kNotebookFile) == expected) << c.name << ": the second record";
        }
        Session another;
        another.saveFromReference(verse);
        expected += record;
        EXPECT_TRUE(TempFolder::read(kNotebookFile) == expected) << c.name << ": a record of another run";
    }
}

// What a save remembers of the notebook holds only while the notebook is the
// file it judged, grown by appends: anything else is judged again whole.
TEST(NotebookWriterTest, TheRememberedEncodingFollowsTheFile) {
    const std::string verse = cp("-JN 3.16    Car Dieu a tant aimé le monde"_cp437);
    const std::string utf8Record = referenceHeader() + batch({"-JN 3.16    Car Dieu a tant aimé le monde"});
    const std::string cp437Record = notebookHeader(true, Version{VersionId::First, "Quervalin Mirotte", {}}, "") + batch({verse});
    const std::string cp437Notes = cp("Mes notes d'été\r\n"_cp437);
    struct Case {
        const char* name;
        std::string before;
        std::function<void()> between;  // what happens to the notebook between two saves
        bool utf8;                      // the second record's encoding
    };
    // In the editor's case the last save left 17 bytes of notes and a record of 275, 292 in all,
    // and the rewritten file has 421. It is the same file and it has grown, but every byte past
    // 292 is plain ASCII: a check of the new part alone would keep the old answer and miss the "é"
    // near the start.
    const Case cases[] = {
        {"another program appends UTF-8 to a CP437 notebook", cp437Notes,
         [] { std::ofstream(kNotebookFile, std::ios::app | std::ios::binary) << "noté\r\n"; }, true},
        {"another program appends ASCII to a CP437 notebook", cp437Notes,
         [] { std::ofstream(kNotebookFile, std::ios::app | std::ios::binary) << "note\r\n"; }, false},
        {"the notebook converted by iconv and renamed in place", cp437Notes,
         [] {
             // Writing another file and renaming it over the notebook leaves the old name on a
             // different inode, as many editors and converters do.
             TempFolder::write("cahier.txt", cp437ToUtf8(TempFolder::read(kNotebookFile)));
             fs::rename("cahier.txt", kNotebookFile);
         },
         true},
        {"the notebook rewritten in place by an editor, in UTF-8 and longer", cp437Notes,
         [] {
             // Nothing beyond what the last save judged tells UTF-8.
             std::ofstream(kNotebookFile, std::ios::trunc | std::ios::binary)
                 << "Mes notes d'été\r\n" + std::string(400, 'x') + "\r\n";
         },
         true},
        {"a UTF-8 notebook cut to its CP437 start", cp437Notes + "\x82\r\n",
         [&] { fs::resize_file(kNotebookFile, cp437Notes.size()); }, false},
        {"a UTF-8 notebook replaced by a CP437 one", "Mes notes d'été\r\n",
         [&] {
             // The file system may give the new file the inode number just freed, so the number
             // alone does not prove it is the same notebook; this one is also shorter than what
             // was judged.
             fs::remove(kNotebookFile);
             TempFolder::write(kNotebookFile, cp437Notes);
         },
         false},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        TempFolder::write(kNotebookFile, c.before);
        Session session;
        session.saveFromReference(verse);
        c.between();
        // Read after the change and before the second save, so that the comparison also shows the
        // save altered nothing already there.
        const std::string before = TempFolder::read(kNotebookFile);
        session.saveFromReference(verse);
        EXPECT_TRUE(TempFolder::read(kNotebookFile) == before + (c.utf8 ? utf8Record : cp437Record)) << c.name;
    }
}

// 250 result lines of 70 characters, " -GE 1.n " then letter with a blank
// every ten places: 112 of them make a batch of 8000 bytes or more.
std::vector<std::string> batchLines(const std::string& letter) {
    // The length is counted in characters, so letter must be one character in whatever encoding
    // the caller uses: "é" is two bytes here but one after utf8ToCp437, which keeps each result
    // line at 70 bytes. The blanks give the wrap places to break, yet no line is long enough to
    // need one.
    std::vector<std::string> lines;
    for (std::size_t n = 1; n <= 250; ++n) {
        std::string line = " -GE 1." + std::to_string(n) + " ";
        for (std::size_t k = line.size(); k < 70; ++k) line += k % 10 == 0 ? std::string(" ") : letter;
        lines.push_back(line);
    }
    return lines;
}

// Every batch of a save-all is converted, the wrap counting characters.
TEST(NotebookWriterTest, SaveAllInUtf8OverSeveralBatches) {
    const std::vector<std::string> utf8Lines = batchLines("é");
    std::string results;
    for (const std::string& line : utf8Lines) results += utf8ToCp437(line) + "\r\n";
    // A line of 84 characters is wrapped at its last space within 79.
    const std::string longLine = " -GE 2.1 " + std::string(60, 'a') + " œuvre accomplie";
    results += utf8ToCp437(longLine) + "\r\neof\r\n";
    TempFolder folder;
    Session session;
    session.saveAll(results);
    // 70 characters and the line end: 112 lines make a batch of 8000 or more.
    std::vector<std::string> last(utf8Lines.begin() + 224, utf8Lines.end());
    // CP437 has no "œ", so utf8ToCp437 turned it into "oe" on the way in and the notebook gets the
    // two letters. The line is broken after "oeuvre ", its 77th character; the last batch thus
    // holds the 26 remaining lines and these two pieces.
    last.push_back(" -GE 2.1 " + std::string(60, 'a') + " oeuvre ");
    last.push_back("accomplie");
    EXPECT_TRUE(TempFolder::read(kNotebookFile) ==
                wordHeader() + batch({utf8Lines.begin(), utf8Lines.begin() + 112}) +
                    batch({utf8Lines.begin() + 112, utf8Lines.begin() + 224}) + batch(last));
}

// A CP437 notebook takes every batch of a save-all as it is, unconverted.
TEST(NotebookWriterTest, SaveAllInCp437OverSeveralBatches) {
    const std::string notes = cp("Mes notes d'été\r\n"_cp437);
    const std::vector<std::string> lines = batchLines("\x82");
    std::string results;
    for (const std::string& line : lines) results += line + "\r\n";
    results += "eof\r\n";
    TempFolder folder;
    TempFolder::write(kNotebookFile, notes);
    Session session;
    session.saveAll(results);
    // The header is expected straight from notebookHeader, in CP437 like the lines, for a record
    // must not mix encodings any more than the notebook may.
    EXPECT_TRUE(TempFolder::read(kNotebookFile) ==
                notes + notebookHeader(false, Version{VersionId::First, "Quervalin Mirotte", {}}, "(amour)") +
                    batch({lines.begin(), lines.begin() + 112}) + batch({lines.begin() + 112, lines.begin() + 224}) +
                    batch({lines.begin() + 224, lines.end()}));
}

// One way for a save to fail, in the order checkFault uses it: setUp makes the fault before the
// program starts, save must throw the numbered error, and mend removes the cause so that a later
// save can succeed. The flag is false where the notebook is a folder, is absent, or leads to
// /dev/full, whose reading would never come to an end.
struct FaultCase {
    const char* name;
    int number;
    std::function<void()> setUp;
    std::function<void(Session&)> save;
    bool notebookIsFile;  // so it can be read back after the fault
    std::function<void()> mend;
};

// The save fails with its number and leaves the notebook as it was, even when
// it had written part of its record; after the restart the next save writes
// only its own record.
void checkFault(const FaultCase& c) {
    TempFolder folder;
    c.setUp();
    const std::string before = c.notebookIsFile ? TempFolder::read(kNotebookFile) : "";
    Session session;
    // Kept outside the try block because restart needs the error after the handler has finished.
    std::optional<NumberedError> error;
    try {
        c.save(session);
    } catch (const NumberedError& e) {
        error = e;
    }
    // Stops this case here, as there would be no error to hand to restart; it returns from
    // checkFault alone, so the caller goes on to its next case.
    ASSERT_TRUE(error) << c.name;
    EXPECT_EQ(error->number, c.number) << c.name;
    if (c.notebookIsFile) {
        EXPECT_EQ(TempFolder::read(kNotebookFile), before) << c.name;
    }

    // The error screen and the start-up run while the fault is still there, and must get through
    // it; it is mended afterwards.
    session.restart(*error);
    c.mend();
    // Taken after mend, which may have removed the notebook. The next record is then expected at
    // the start of a new file, otherwise right behind the old text.
    const std::string now = fs::is_regular_file(kNotebookFile) ? TempFolder::read(kNotebookFile) : "";
    session.saveFromReference("-JN 3.16 a");
    EXPECT_EQ(TempFolder::read(kNotebookFile), now + referenceHeader() + batch({"-JN 3.16 a"})) << c.name;
}

const std::string kOneResult = " -JN 3.16 a\r\neof\r\n";

// Runs the end of a search without writing any results first. That gives error 53 when there are
// none, and it also serves the read-only folder, where setUp had to write them beforehand because
// no file can be created later.
void saveAllWithoutResultsFile(Session& s) {
    s.program().state.notebook.saving = Saving::WholeSearch;
    endWordSearch(s.program());
}

TEST(NotebookWriterTest, FileFaults) {
    // 112 lines of 72 bytes make a batch: two batches are written, then the
    // read goes past the end and the save takes them back.
    const std::vector<std::string> lines = resultLines(250, 70);
    // The folder fails when it is opened as a notebook, but /dev/full opens normally and refuses
    // the write, so error 61 comes from a save already under way. In the two results file cases
    // the notebook holds old notes, which must come through unchanged.
    const FaultCase cases[] = {
        {"the notebook is a folder", 75, [] { fs::create_directory(kNotebookFile); },
         [](Session& s) { s.saveFromReference("-JN 3.16 a"); }, false, [] { fs::remove(kNotebookFile); }},
        {"the disk is full", 61, [] { fs::create_symlink("/dev/full", kNotebookFile); },
         [](Session& s) { s.saveAll(kOneResult); }, false, [] { fs::remove(kNotebookFile); }},
        {"the results file is missing", 53, [] { TempFolder::write(kNotebookFile, kOldNotes); },
         saveAllWithoutResultsFile, true, [] {}},
        {"the results file has no end line", 62, [] { TempFolder::write(kNotebookFile, kOldNotes); },
         [&](Session& s) { s.saveAll(crlf(lines)); }, true, [] {}},
    };
    for (const FaultCase& c : cases) checkFault(c);
}

TEST(NotebookWriterTest, PermissionFaults) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
    const FaultCase cases[] = {
        {"the folder is read-only", 70,
         [] {
             // The results go in before the permissions change, as the folder takes no new file
             // afterwards. The save can then read them, and what fails is creating the notebook.
             TempFolder::write(kResultsFile, kOneResult);
             fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
         },
         saveAllWithoutResultsFile, false, [] { fs::permissions(".", fs::perms::owner_all); }},
        {"the notebook is read-only", 70,
         [] {
             TempFolder::write(kNotebookFile, kOldNotes);
             fs::permissions(kNotebookFile, fs::perms::owner_read);
         },
         [](Session& s) { s.saveFromReference("-JN 3.16 a"); }, true,
         [] { fs::permissions(kNotebookFile, fs::perms::owner_read | fs::perms::owner_write); }},
    };
    for (const FaultCase& c : cases) checkFault(c);
}

}  // namespace
}  // namespace lumavers
