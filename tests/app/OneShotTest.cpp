// lumavers --verset and --cherche run as a shell runs them: the whole program,
// its output bytes, its messages and its exit status, over a small library.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "notebook/ScratchFiles.h"
#include "support/BookLibrary.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace lumavers::test {
namespace {

// What one run left behind. The default -1 is no status a finished child can give, so the empty
// Ran that runLumavers returns when no pipe can be made fails every status check.
struct Ran {
    std::string out, err;
    int status = -1;  // the exit status, or 128 + the signal that ended it
};

// Runs lumavers with args in the working folder, in a UTF-8 locale, its
// standard input not a terminal. With closedPipe, its standard output is a
// pipe whose reading end is closed.
Ran runLumavers(const std::vector<std::string>& args, bool closedPipe = false,
                const std::vector<std::string>& environment = {}) {
    const std::string outFile = "../" + std::filesystem::current_path().filename().string() + ".out";
    const std::string errFile = outFile.substr(0, outFile.size() - 4) + ".err";
    int pipeEnds[2] = {-1, -1};
    if (closedPipe && ::pipe(pipeEnds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> argv;
        std::string program = LUMAVERS_PROGRAM;
        argv.push_back(program.data());
        std::vector<std::string> copies(args);
        for (std::string& arg : copies) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::unsetenv("LUMAVERS_BIBLE");
        // No settings kept by the user's own runs: those a test gives only.
        ::setenv("XDG_CONFIG_HOME", "/nonexistent/lumavers-test-config", 1);
        for (const std::string& variable : environment) ::putenv(const_cast<char*>(variable.c_str()));
        ::signal(SIGPIPE, SIG_IGN);  // the program must set it back itself
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = closedPipe ? pipeEnds[1] : ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (closedPipe) ::close(pipeEnds[0]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (closedPipe) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    Ran ran;
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ran.out = closedPipe ? "" : TempFolder::read(outFile);
    ran.err = TempFolder::read(errFile);
    std::filesystem::remove(outFile);
    std::filesystem::remove(errFile);
    return ran;
}

// The expected outputs below depend on these exact verses and on the gaps between them. 3.1 stands
// beside 3.16 to 3.18, so a reference taken as a mere prefix would show; 3.36 is followed by 4.1,
// so a range can cross a chapter; 21.25 is the last line, so a range can run past the end. A word
// added here can change the counts expected for the searches.
const std::vector<std::string> kJohn = {
    "1.1    Au commencement était la Parole.",
    "3.1    Il y avait un homme.",
    "3.16    Car Dieu a tant aimé le monde.",
    "3.17    Dieu n'a pas envoyé son Fils pour juger.",
    "3.18    Celui qui croit n'est pas jugé.",
    "3.36    Celui qui croit au Fils a la vie éternelle.",
    "4.1    Le Seigneur sut.",
    "4.2    Jésus ne baptisait pas.",
    "4.3    Il quitta la Judée.",
    "21.25    Jésus a fait encore beaucoup d'autres choses.",
};

// Fills the working folder with the books that the tests name. The failure test also relies on
// books not listed here, such as ex or jos, holding one verse like "Ouverture du livre ex.". The
// order of this list has no bearing on the results, which are expected in the order of the Bible,
// ge before ps before jn.
void writeSmallLibrary() {
    writeLibrary({
        {"jn", kJohn},
        {"1jn", {"1.1    Ce qui était dès le commencement.", "4.8    Dieu est amour."}},
        {"pr", {"3.5    Confie-toi de tout ton coeur."}},
        // No 3.1: the prefix rule of the screen finds 3.10 for "3.1".
        {"ap", {"3.7    Voici ce que dit le Saint.", "3.10    Tu as gardé la parole.", "3.11    Je viens bientôt.",
                "3.12    Celui qui vaincra."}},
        {"ps", {"23.1    L'Éternel est mon berger.", "23.2    Il me fait reposer, ÉTERNEL."}},
        {"ge", {"1.1    Au commencement, Dieu créa.", "2.4    L'Éternel Dieu fit la terre.",
                "3.1    Un \x01 signe."}},
    });
    // The d- Bible gets John alone, worded differently from the s- text. A verse printed with
    // --bible d thus proves which file was read, and asking it for ge meets a missing file.
    ProgramRun::writeBook("d-jn.txt", {"3.16    Dieu a aimé le monde de telle manière."});
}

// Ends every line with a newline, the last one too, since the outputs are compared byte for byte.
std::string lines(const std::vector<std::string>& shown) {
    std::string text;
    for (const std::string& line : shown) text += line + "\n";
    return text;
}

// A run of the table tests: its arguments and what it must print and return.
struct RunCase {
    std::vector<std::string> args;
    std::string out, err;
    int status;
};

void expectRuns(const std::vector<RunCase>& cases) {
    for (const RunCase& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) line += " [" + arg + "]";
        const Ran ran = runLumavers(c.args);
        EXPECT_EQ(ran.out, c.out) << line;
        EXPECT_EQ(ran.err, c.err) << line;
        EXPECT_EQ(ran.status, c.status) << line;
    }
}

TEST(OneShotTest, VersesAndSearchesPrintWhatTheScreensFind) {
    writeSmallLibrary();
    const std::string john316 = "-JN 3.16    Car Dieu a tant aimé le monde.\n";
    struct Case {
        std::vector<std::string> args;
        std::string out;
        int status;
    };
    const Case cases[] = {
        {{"--verset", "jn 3.16"}, john316, 0},
        {{"--verset", "jn", "3.16"}, john316, 0},
        {{"--verset=JN 3:16"}, john316, 0},
        {{"--verset", "jean 3,16"}, john316, 0},
        {{"--verset", "1 jean 4.8"}, "-1JN 4.8    Dieu est amour.\n", 0},
        {{"--verset", "1jn 1.1"}, "-1JN 1.1    Ce qui était dès le commencement.\n", 0},
        {{"--verset", "Genèse 2.4"}, "-GE 2.4    L'Éternel Dieu fit la terre.\n", 0},
        {{"--verset", "jn 3.1"}, "-JN 3.1    Il y avait un homme.\n", 0},
        {{"--verset", "jn 3.16", "--bible", "d"}, "-JN 3.16    Dieu a aimé le monde de telle manière.\n", 0},
        {{"--verset", "jn 3.16-18"},
         lines({"-JN 3.16    Car Dieu a tant aimé le monde.", "-JN 3.17    Dieu n'a pas envoyé son Fils pour juger.",
                "-JN 3.18    Celui qui croit n'est pas jugé."}),
         0},
        {{"--verset", "jn 3.36-4.2"},
         lines({"-JN 3.36    Celui qui croit au Fils a la vie éternelle.", "-JN 4.1    Le Seigneur sut.",
                "-JN 4.2    Jésus ne baptisait pas."}),
         0},
        {{"--verset", "jn 21.25-30"}, "-JN 21.25    Jésus a fait encore beaucoup d'autres choses.\n", 0},
        {{"--verset", "jn 3.18-16"}, "-JN 3.18    Celui qui croit n'est pas jugé.\n", 0},
        // A range prints the verses whose numbers lie in it, and those only.
        {{"--verset", "ap 3.1"}, "-AP 3.10    Tu as gardé la parole.\n", 0},
        {{"--verset", "ap 3.1-10"},
         lines({"-AP 3.7    Voici ce que dit le Saint.", "-AP 3.10    Tu as gardé la parole."}), 0},
        {{"--verset", "ap 3.8-11"}, lines({"-AP 3.10    Tu as gardé la parole.", "-AP 3.11    Je viens bientôt."}), 0},
        {{"--verset", "jn 3"},
         lines({"-JN 3.1    Il y avait un homme.", "-JN 3.16    Car Dieu a tant aimé le monde.",
                "-JN 3.17    Dieu n'a pas envoyé son Fils pour juger.", "-JN 3.18    Celui qui croit n'est pas jugé.",
                "-JN 3.36    Celui qui croit au Fils a la vie éternelle."}),
         0},
        // A control byte shows its glyph, as on the screen.
        {{"--verset", "ge 3.1"}, "-GE 3.1    Un ☺ signe.\n", 0},
        // Several references, in order; a list of verses of a chapter, both
        // ways; a chapter range; the blank after the book left out.
        {{"--verset", "jn 3.16; 3.36; 1jn 4.8"},
         lines({"-JN 3.16    Car Dieu a tant aimé le monde.", "-JN 3.36    Celui qui croit au Fils a la vie éternelle.",
                "-1JN 4.8    Dieu est amour."}),
         0},
        {{"--verset", "1jn 4.8; 1.1"}, lines({"-1JN 4.8    Dieu est amour.", "-1JN 1.1    Ce qui était dès le commencement."}),
         0},
        {{"--verset", "jn 3.16,18"},
         lines({"-JN 3.16    Car Dieu a tant aimé le monde.", "-JN 3.18    Celui qui croit n'est pas jugé."}), 0},
        {{"--verset", "Jn 3,18.16"},
         lines({"-JN 3.18    Celui qui croit n'est pas jugé.", "-JN 3.16    Car Dieu a tant aimé le monde."}), 0},
        {{"--verset", "jn 3.17-18, 36"},
         lines({"-JN 3.17    Dieu n'a pas envoyé son Fils pour juger.", "-JN 3.18    Celui qui croit n'est pas jugé.",
                "-JN 3.36    Celui qui croit au Fils a la vie éternelle."}),
         0},
        {{"--verset", "jn 4-21"},
         lines({"-JN 4.1    Le Seigneur sut.", "-JN 4.2    Jésus ne baptisait pas.", "-JN 4.3    Il quitta la Judée.",
                "-JN 21.25    Jésus a fait encore beaucoup d'autres choses."}),
         0},
        {{"--verset", "jn 4; 21"},
         lines({"-JN 4.1    Le Seigneur sut.", "-JN 4.2    Jésus ne baptisait pas.", "-JN 4.3    Il quitta la Judée.",
                "-JN 21.25    Jésus a fait encore beaucoup d'autres choses."}),
         0},
        {{"--verset", "jn3.16"}, john316, 0},
        {{"--verset", "1jn4.8"}, "-1JN 4.8    Dieu est amour.\n", 0},
        {{"--verset", "Jn 3.16;1jn4.8"}, john316 + "-1JN 4.8    Dieu est amour.\n", 0},
        {{"--cherche", "croit"},
         lines({"-JN 3.18    Celui qui croit n'est pas jugé.", "-JN 3.36    Celui qui croit au Fils a la vie éternelle."}),
         0},
        {{"--cherche", "commencement"},
         lines({"-GE 1.1    Au commencement, Dieu créa.", "-JN 1.1    Au commencement était la Parole.",
                "-1JN 1.1    Ce qui était dès le commencement."}),
         0},
        {{"--cherche", "commencement", "--dans", "at"}, "-GE 1.1    Au commencement, Dieu créa.\n", 0},
        {{"--cherche", "commencement", "--dans", "NT"},
         lines({"-JN 1.1    Au commencement était la Parole.", "-1JN 1.1    Ce qui était dès le commencement."}), 0},
        {{"--cherche", "commencement", "--dans", "1jn"}, "-1JN 1.1    Ce qui était dès le commencement.\n", 0},
        {{"--cherche", "Dieu,monde"}, john316, 0},
        {{"--cherche", "dieu", "--compte"}, "5\n", 0},
        {{"--cherche", "dieu", "--dans", "jn", "--compte"}, "2\n", 0},
        // One book is that book alone: the books beside it (lu and ac, ex,
        // ec) hold the word.
        {{"--cherche", "paix", "--dans", "jn"}, "", 1},
        {{"--cherche", "paix", "--dans", "ge", "--compte"}, "0\n", 1},
        {{"--cherche", "paix", "--dans", "pr", "--compte"}, "0\n", 1},
        {{"--cherche", "paix", "--dans", "ac", "--compte"}, "1\n", 0},
        {{"--cherche", "dieu,amour", "--compte"}, "1\n", 0},
        {{"--cherche", "eternel"}, "", 1},
        {{"--cherche", "éternel"}, "-JN 3.36    Celui qui croit au Fils a la vie éternelle.\n", 0},
        {{"--cherche", "ÉTERNEL", "--compte"}, "3\n", 0},  // as the prompt reads it: Éternel
        {{"--cherche", "eternel", "--sans-accents"},
         lines({"-GE 2.4    L'Éternel Dieu fit la terre.", "-PS 23.1    L'Éternel est mon berger.",
                "-PS 23.2    Il me fait reposer, ÉTERNEL.", "-JN 3.36    Celui qui croit au Fils a la vie éternelle."}),
         0},
        {{"--sans-accents", "--cherche", "JESUS", "--compte"}, "2\n", 0},
        {{"--cherche", "zzz", "--compte"}, "0\n", 1},
        // A character CP437 lacks is searched as the books hold it: its stand-in.
        {{"--cherche", "cœur"}, "-PR 3.5    Confie-toi de tout ton coeur.\n", 0},
        {{"--cherche", "L’Éternel", "--compte"}, "2\n", 0},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) line += " [" + arg + "]";
        const Ran ran = runLumavers(c.args);
        EXPECT_EQ(ran.out, c.out) << line;
        EXPECT_EQ(ran.status, c.status) << line << "\n" << ran.err;
        if (c.status == 0) {
            EXPECT_EQ(ran.err, "") << line;
        }
    }
    // Nothing was written: no notebook, no scratch file.
    for (const char* file : {"lumavers.txt", "bibtempo.txt", "bibtemp2.txt"}) {
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
    }
}

// "JN 3.16" of "-JN 3.16    Car Dieu...": the reference of a verse display line.
std::string referenceOf(const std::string& displayLine) {
    return displayLine.substr(1, displayLine.find(' ', displayLine.find(' ') + 1) - 1);
}

std::vector<std::string> outputLines(const std::string& out) {
    std::vector<std::string> split;
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t end = out.find('\n', at);
        split.push_back(out.substr(at, end - at));
        at = end == std::string::npos ? out.size() : end + 1;
    }
    return split;
}

// Two versions whose verses differ: the second numbers John 3 and 4 its own
// way, has no 1 John, and has Revelation 3.1, which the first lacks.
void writeTwoVersions() {
    writeSmallLibrary();
    std::filesystem::remove("s-ru.txt");
    ProgramRun::writeBook("d-jn.txt", {"1.1    Au commencement était la Parole (d).",
                                       "3.16    Dieu a aimé le monde de telle manière.",
                                       "3.17    Car Dieu n'a pas envoyé son Fils.", "3.19    Et c'est ici le jugement.",
                                       "4.1    Quand donc le Seigneur connut.", "4.2    Jésus ne baptisait pas lui-même."});
    ProgramRun::writeBook("d-ap.txt", {"3.1    Écris à l'ange de Sardes.", "3.10    Parce que tu as gardé."});
}

// --bible s,d: each verse in the first version, then in the second, paired by
// chapter.verse; a verse or a book one version lacks, and a passage neither has.
TEST(OneShotTest, TwoVersionsPrintEachVerseInBothVerseByVerse) {
    writeTwoVersions();
    const std::string fileMissing = "lumavers : Fichier non trouvé. (d-1jn.txt)\n";
    expectRuns({
        {{"--verset", "jn 3.16-19", "--bible", "s,d"},
         lines({"s-JN 3.16    Car Dieu a tant aimé le monde.", "d-JN 3.16    Dieu a aimé le monde de telle manière.",
                "s-JN 3.17    Dieu n'a pas envoyé son Fils pour juger.", "d-JN 3.17    Car Dieu n'a pas envoyé son Fils.",
                "s-JN 3.18    Celui qui croit n'est pas jugé.", "d-JN 3.18 -", "s-JN 3.19 -",
                "d-JN 3.19    Et c'est ici le jugement."}),
         "", 0},
        {{"--verset", "jn", "3.16", "--bible", "D,S"},
         lines({"d-JN 3.16    Dieu a aimé le monde de telle manière.", "s-JN 3.16    Car Dieu a tant aimé le monde."}), "",
         0},
        // A chapter: the first version's verses, then the one the second lacks.
        {{"--verset", "jn 4", "--bible", "s,d"},
         lines({"s-JN 4.1    Le Seigneur sut.", "d-JN 4.1    Quand donc le Seigneur connut.",
                "s-JN 4.2    Jésus ne baptisait pas.", "d-JN 4.2    Jésus ne baptisait pas lui-même.",
                "s-JN 4.3    Il quitta la Judée.", "d-JN 4.3 -"}),
         "", 0},
        {{"--verset", "jn 3.36-4.1", "--bible", "d,s"},
         lines({"d-JN 3.36 -", "s-JN 3.36    Celui qui croit au Fils a la vie éternelle.",
                "d-JN 4.1    Quand donc le Seigneur connut.", "s-JN 4.1    Le Seigneur sut."}),
         "", 0},
        // A book one version lacks: said, its verses lacking; found verses give 0.
        {{"--verset", "1jn 4.8", "--bible", "s,d"}, lines({"s-1JN 4.8    Dieu est amour.", "d-1JN 4.8 -"}), fileMissing,
         0},
        {{"--verset", "1jn 4.8", "--bible", "d,s"}, lines({"d-1JN 4.8 -", "s-1JN 4.8    Dieu est amour."}), fileMissing,
         0},
        {{"--verset", "jn 3.16; 1jn 1.1", "--bible", "s,d"},
         lines({"s-JN 3.16    Car Dieu a tant aimé le monde.", "d-JN 3.16    Dieu a aimé le monde de telle manière.",
                "s-1JN 1.1    Ce qui était dès le commencement.", "d-1JN 1.1 -"}),
         fileMissing, 0},
        // One verse is the first version's: the screen's rule stops the first
        // at 3.10 for "3.1", and the second is looked up at 3.10 too.
        {{"--verset", "ap 3.1", "--bible", "s,d"},
         lines({"s-AP 3.10    Tu as gardé la parole.", "d-AP 3.10    Parce que tu as gardé."}), "", 0},
        {{"--verset", "ap 3.1", "--bible", "d,s"}, lines({"d-AP 3.1    Écris à l'ange de Sardes.", "s-AP 3.1 -"}), "", 0},
        // Neither version has it: --verset's message, and 1 when nothing at all.
        {{"--verset", "jn 9.9", "--bible", "s,d"}, "", "lumavers : DESOLÉ! CE VERSET N'EXISTE PAS.\n", 1},
        {{"--verset", "jn 9.9; 3.19", "--bible", "s,d"}, lines({"s-JN 3.19 -", "d-JN 3.19    Et c'est ici le jugement."}),
         "lumavers : DESOLÉ! CE VERSET N'EXISTE PAS.\n", 0},
        // A book both lack is the file error of --verset.
        {{"--verset", "ru 1.1", "--bible", "s,d"}, "", "lumavers : Fichier non trouvé. (s-ru.txt)\n", 3},
        {{"--verset", "jn 3.16; ru 1.1", "--bible", "d,s"},
         lines({"d-JN 3.16    Dieu a aimé le monde de telle manière.", "s-JN 3.16    Car Dieu a tant aimé le monde."}),
         "lumavers : Fichier non trouvé. (d-ru.txt)\n", 3},
        {{"--verset", "xx 1.1", "--bible", "s,d"}, "",
         "lumavers : « xx 1.1 » : livre inconnu ; exemple : jn 3.16, Rm 8.28\n", 2},
    });

    // Each version's lines, its letter taken off, are what --verset prints
    // of it alone: no verse dropped, none moved.
    for (const char* reference : {"jn 3.16-19", "jn 3-4", "jn 3.16,18; 4.1-3", "jn 1.1; ap 3.7-12"}) {
        const std::vector<std::string> pair = outputLines(runLumavers({"--verset", reference, "--bible", "s,d"}).out);
        for (const std::string letter : {"s", "d"}) {
            std::string alone;
            for (const std::string& shown : pair) {
                if (shown.starts_with(letter + "-") && !shown.ends_with(" -")) alone += shown.substr(1) + "\n";
            }
            EXPECT_EQ(alone, runLumavers({"--verset", reference, "--bible", letter}).out) << reference << " " << letter;
        }
    }
}

// --references: the reference of each verse --cherche prints, as the verse
// line has it, and the same messages and status.
TEST(OneShotTest, ReferencesAreThoseOfTheVersesTheSearchPrints) {
    writeSmallLibrary();
    std::filesystem::remove("s-ru.txt");
    EXPECT_EQ(runLumavers({"--cherche", "croit", "--dans", "nt", "--references"}).out, "JN 3.18\nJN 3.36\n");
    const std::vector<std::vector<std::string>> searches = {
        {"--cherche", "commencement"},
        {"--cherche", "commencement", "--dans", "nt"},
        {"--cherche", "eternel", "--sans-accents"},
        {"--cherche", "\"éternel\""},
        {"--cherche", "dieu,monde"},
        {"--cherche", "zzz", "--dans", "jn"},
        {"--cherche", "amour", "--dans", "jean"},
        // The books before the missing one.
        {"--cherche", "ouverture", "--dans", "at"},
    };
    for (const std::vector<std::string>& search : searches) {
        std::string line;
        for (const std::string& arg : search) line += " [" + arg + "]";
        const Ran verses = runLumavers(search);
        std::vector<std::string> withReferences = search;
        withReferences.push_back("--references");
        const Ran references = runLumavers(withReferences);
        std::string expected;
        for (const std::string& shown : outputLines(verses.out)) expected += referenceOf(shown) + "\n";
        EXPECT_EQ(references.out, expected) << line;
        EXPECT_EQ(references.err, verses.err) << line;
        EXPECT_EQ(references.status, verses.status) << line;
    }
}

// The search language, as the word prompt reads it; the forms of a word by a
// small dictionary, their table kept in the user's cache, never in the
// working folder.
TEST(OneShotTest, SearchesInTheLanguageOfSigns) {
    writeSmallLibrary();
    ProgramRun::writeBook("s-mc.txt", {"1.1    Il aime.", "1.2    Ils aimèrent; aimait-il?", "1.3    Le fils de l’homme."});
    const std::string cache = (std::filesystem::current_path() / "../" /
                               (std::filesystem::current_path().filename().string() + "-cache")).lexically_normal().string();
    const std::vector<std::string> environment = {"LUMAVERS_DICTIONARY=" LUMAVERS_TEST_DICTIONARY, "XDG_CACHE_HOME=" + cache};
    struct Case {
        std::vector<std::string> args;
        std::string out;
        int status;
    };
    const Case cases[] = {
        {{"--cherche", "\"fils de l'homme\"", "--dans", "mc"}, "-MC 1.3    Le fils de l'homme.\n", 0},
        {{"--cherche", "aim*", "--dans", "mc", "--compte"}, "2\n", 0},
        {{"--cherche", "\"aime\"", "--dans", "mc", "--compte"}, "1\n", 0},
        {{"--cherche", "~aimer", "--dans", "mc", "--compte"}, "2\n", 0},
        {{"--cherche", "~aimer,\"ils\"", "--dans", "mc"}, "-MC 1.2    Ils aimèrent; aimait-il?\n", 0},
        // Every letter's case: L'Éternel, ÉTERNEL; not éternelle.
        {{"--cherche", "\"éternel\"", "--compte"}, "3\n", 0},
        {{"--cherche", "\"dieu\",*"}, "", 2},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) line += " [" + arg + "]";
        const Ran ran = runLumavers(c.args, false, environment);
        EXPECT_EQ(ran.out, c.out) << line << "\n" << ran.err;
        EXPECT_EQ(ran.status, c.status) << line << "\n" << ran.err;
    }
    EXPECT_TRUE(std::filesystem::exists(cache + "/lumavers")) << "the table kept in the cache";
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("s-formes")) << entry.path();
    }
    std::filesystem::remove_all(cache);
}

// The accent rule kept in the settings applies to the one-shot mode too;
// --avec-accents and --sans-accents come before it; a line it does not
// understand is named.
TEST(OneShotTest, TheSettingsKeptApplyUnlessTheCommandLineSaysOtherwise) {
    writeSmallLibrary();
    const std::string config = (std::filesystem::current_path() / "../" /
                                (std::filesystem::current_path().filename().string() + "-config")).lexically_normal().string();
    std::filesystem::create_directories(config + "/lumavers");
    TempFolder::write(config + "/lumavers/lumavers.conf", "sans-accents = oui\nbleu\n");
    const std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + config};
    const Ran blind = runLumavers({"--cherche", "eternel", "--compte"}, false, environment);
    EXPECT_EQ(blind.out, "4\n");
    EXPECT_EQ(blind.err, "lumavers : réglage ignoré dans " + config + "/lumavers/lumavers.conf, ligne 2 : « bleu »\n");
    EXPECT_EQ(runLumavers({"--avec-accents", "--cherche", "eternel", "--compte"}, false, environment).out, "0\n");
    TempFolder::write(config + "/lumavers/lumavers.conf", "sans-accents = non\n");
    EXPECT_EQ(runLumavers({"--cherche", "eternel", "--compte"}, false, environment).out, "0\n");
    EXPECT_EQ(runLumavers({"--sans-accents", "--cherche", "eternel", "--compte"}, false, environment).out, "4\n");
    std::filesystem::remove_all(config);
}

TEST(OneShotTest, FailuresSayWhyOnStandardErrorWithGrepsStatuses) {
    writeSmallLibrary();
    std::filesystem::remove("s-ru.txt");
    TempFolder::write("s-ab.txt", "1.1    Vision d'Abdias.\r\n");  // no end line
    const std::string help = "Pour l'aide : lumavers --help\n";
    const auto noCp437 = [](const char* option, const char* character, const char* code) {
        return "lumavers : " + std::string(option) + " : le caractère « " + character + " » (" + code +
               ") n'est pas en code page 437, le jeu de caractères des livres.\n";
    };
    const auto noUtf8 = [](const char* option, const char* byte) {
        return "lumavers : " + std::string(option) + " : l'octet " + byte +
               " n'est pas un caractère en UTF-8, l'encodage de la locale (LANG, LC_ALL).\n";
    };
    expectRuns({
        {{"--verset", "jn 9.9"}, "", "lumavers : DESOLÉ! CE VERSET N'EXISTE PAS.\n", 1},
        {{"--verset", "ap 3.1-3"}, "", "lumavers : DESOLÉ! CE VERSET N'EXISTE PAS.\n", 1},
        {{"--verset", "ap 3.13-20"}, "", "lumavers : DESOLÉ! CE VERSET N'EXISTE PAS.\n", 1},
        {{"--cherche", "zzz", "--dans", "jn"}, "",
         "lumavers : Recherche terminée. Votre recherche (zzz) ne se trouve pas dans (JN).\n", 1},
        {{"--cherche", "Zzz,Yyy", "--dans", "nt"}, "",
         "lumavers : Recherche terminée. Votre recherche (zzz) et (yyy) ne se trouve pas dans (NT).\n", 1},
        {{"--bogus"}, "", "lumavers : option inconnue « --bogus ».\n" + help, 2},
        {{"--verset"}, "", "lumavers : l'option « --verset » demande une valeur.\n" + help, 2},
        {{"--verset", "jn 3.16", "--cherche", "amour"}, "",
         "lumavers : --verset et --cherche ne vont pas ensemble.\n" + help, 2},
        {{"--compte"}, "", "lumavers : --compte ne sert qu'avec --cherche.\n" + help, 2},
        {{"--cherche", "amour", "paix"}, "",
         "lumavers : argument en trop : « paix ». Les mots de --cherche vont ensemble, entre guillemets s'il le "
         "faut (--cherche \"amour,paix\").\n" + help,
         2},
        // A reference to open the screens on is read before they look for a
        // terminal, and said as --verset says it.
        {{"xyz", "3.16"}, "", "lumavers : « xyz 3.16 » : livre inconnu ; exemple : jn 3.16, Rm 8.28\n", 2},
        {{"神"}, "",
         "lumavers : RÉFÉRENCE : le caractère « 神 » (U+795E) n'est pas en code page 437, le jeu de caractères des "
         "livres.\n",
         2},
        {{"jn 3.16"}, "", "lumavers : l'entrée standard n'est pas un terminal ; lancez le programme dans un terminal.\n",
         2},
        {{"--x\x1B[2J\xE2\x80\xAE\xC3"}, "", "lumavers : option inconnue « --x←[2J?? ».\n" + help, 2},
        {{"--verset", "jn 3.16", "--bible", "x"}, "", "lumavers : --bible attend s ou d, pas « x ».\n" + help, 2},
        // What was typed and how to write it, without the screen's words.
        {{"--verset", "xx 1.1"}, "", "lumavers : « xx 1.1 » : livre inconnu ; exemple : jn 3.16, Rm 8.28\n", 2},
        {{"--verset", "jn"}, "", "lumavers : « jn » : il manque le chapitre ; exemple : jn 3.16, Rm 8.28\n", 2},
        {{"--verset", "jn x"}, "",
         "lumavers : « jn x » : il manque le chapitre après le livre ; exemple : jn 3.16, Rm 8.28\n", 2},
        {{"--verset", "jn 3.16; xx 2"}, "", "lumavers : « xx 2 » : livre inconnu ; exemple : jn 3.16, Rm 8.28\n", 2},
        {{"--verset", "jn 3.16; 9.9"}, "-JN 3.16    Car Dieu a tant aimé le monde.\n",
         "lumavers : DESOLÉ! CE VERSET N'EXISTE PAS.\n", 0},
        {{"--cherche", "amour", "--dans", "jean"}, "",
         "lumavers : Désolé! votre requette n'existe pas. Vérifiez que vous n'avez pas d'erreur.\n", 2},
        {{"--cherche", ",paix"}, "", "lumavers : --cherche attend un mot, ou deux mots séparés par une virgule.\n",
         2},
        // Never searched as a '?': a character without a CP437 form or a
        // stand-in, a sign whose stand-in is letters (EUR would be found in
        // "sacrificateurs"), bytes that are no UTF-8.
        {{"--cherche", "神"}, "", noCp437("--cherche", "神", "U+795E"), 2},
        {{"--cherche", "€", "--compte"}, "", noCp437("--cherche", "€", "U+20AC"), 2},
        {{"--cherche", "amour,paix™"}, "", noCp437("--cherche", "™", "U+2122"), 2},
        {{"--cherche", "\xE9ternel"}, "", noUtf8("--cherche", "0xE9"), 2},
        {{"--cherche", "amour\xC3"}, "", noUtf8("--cherche", "0xC3"), 2},
        {{"--cherche", "amour", "--dans", "j\xFF"}, "", noUtf8("--dans", "0xFF"), 2},
        {{"--verset", "jn 3.16\xE2\x80"}, "", noUtf8("--verset", "0xE2"), 2},
        {{"--verset", "jn 3.16♥"}, "", noCp437("--verset", "♥", "U+2665"), 2},
        {{"--verset", "ru 1.1"}, "", "lumavers : Fichier non trouvé. (s-ru.txt)\n", 3},
        // The books before the missing one have been searched.
        {{"--cherche", "ouverture", "--dans", "at"},
         "-EX 1.1    Ouverture du livre ex.\n-LE 1.1    Ouverture du livre le.\n-NO 1.1    Ouverture du livre "
         "no.\n-DE 1.1    Ouverture du livre de.\n-JOS 1.1    Ouverture du livre jos.\n-JG 1.1    Ouverture du "
         "livre jg.\n",
         "lumavers : Fichier non trouvé. (s-ru.txt)\n", 3},
        {{"--verset", "ab 1.2"}, "", "lumavers : Entrée dépassant la fin du fichier. (s-ab.txt)\n", 3},
        {{"--verset", "jn 3.16", "--bible", "d"}, "-JN 3.16    Dieu a aimé le monde de telle manière.\n", "", 0},
        {{"--verset", "ge 1.1", "--bible", "d"}, "", "lumavers : Fichier non trouvé. (d-ge.txt)\n", 3},
    });
}

// Into a pipe closed at its other end (| head -1 once it has its line), the
// program ends by SIGPIPE like grep, without a word.
TEST(OneShotTest, AClosedPipeEndsItQuietly) {
    // Every verse matches, which makes over 600 KB of output, far more than a pipe holds by
    // default on Linux (64 KB). The program therefore cannot write it all into the pipe's buffer
    // and end normally before the parent has closed the reading end.
    std::vector<std::string> psalm;
    for (int n = 1; n <= 20000; ++n) psalm.push_back(std::to_string(n) + ".1    Louez l'Éternel.");
    writeLibrary({{"ps", psalm}});
    const Ran ran = runLumavers({"--cherche", "louez"}, true);
    // An ignored signal stays ignored across execv, and the child was started with SIGPIPE
    // ignored. This status is thus reached only if the program restores the default action;
    // otherwise its writes would fail with an error and it would go on running.
    EXPECT_EQ(ran.status, 128 + SIGPIPE);
    EXPECT_EQ(ran.err, "");
}

// Beside a copy of the program that holds the scratch files, in a folder it
// cannot write into, from a folder without books (LUMAVERS_BIBLE names them).
TEST(OneShotTest, RunsBesideARunningCopyAndWhereNothingCanBeWritten) {
    writeSmallLibrary();
    // A named object, so that it lives through both runs below; a temporary would be gone at the
    // end of this line.
    const ScratchFilesLock running;
    // Without the lock in hand the test would prove nothing about a running copy, so it stops
    // here.
    ASSERT_EQ(running.state(), ScratchFilesLock::State::Held);
    EXPECT_EQ(runLumavers({"--verset", "jn 3.16"}).out, "-JN 3.16    Car Dieu a tant aimé le monde.\n");

    // Taken before the change of folder, as an absolute path: it serves both as the value of
    // LUMAVERS_BIBLE and as the way back.
    const std::filesystem::path library = std::filesystem::current_path();
    std::filesystem::create_directory("vide");
    std::filesystem::current_path("vide");
    // The folder can be read and entered but not written into. Root is not held by these bits, and
    // then the last check of the test is what shows that nothing was created.
    std::filesystem::permissions(".", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The capture files go to ../vide.out and ../vide.err, in the library folder, which is still
    // writable. The count of 2 is jn 3.18 and 3.36.
    const Ran ran = runLumavers({"--cherche", "croit", "--compte"}, false, {"LUMAVERS_BIBLE=" + library.string()});
    EXPECT_EQ(ran.out, "2\n") << ran.err;
    EXPECT_EQ(ran.status, 0);
    // Going back comes first, since "vide" is a path relative to the library. The checks above are
    // EXPECTs, so these two lines run even when one of them fails.
    std::filesystem::current_path(library);
    std::filesystem::permissions("vide", std::filesystem::perms::owner_all);
    EXPECT_TRUE(std::filesystem::is_empty("vide"));
}

}  // namespace
}  // namespace lumavers::test
