// lumavers-import on SWORD modules made here from fixtures of our own: an OSIS
// module through osis2mod, a plain Latin-1 one through imp2vs. The program is
// run as a user runs it, with SWORD_PATH naming the fixture modules.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/ChildProcess.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"
#include "text/Cp437.h"
#include "textstore/BookCatalogue.h"

namespace lumavers::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kImportProgram = LUMAVERS_IMPORT_PROGRAM;
constexpr std::string_view kFixtures = LUMAVERS_IMPORT_FIXTURES;

bool onPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

void writeText(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The CP437 bytes of UTF-8 lines, each ended by CR LF, then "eof".
std::string bookBytes(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += utf8ToCp437(line) + "\r\n";
    return out + "eof\r\n";
}

// The book files and version files of a folder.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A SWORD folder built once for the suite: the OSIS fixture as FreTest, the
// same data declared as a commentary and as a locked Bible, and the Latin-1
// fixture as FreLatin.
class ImportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!LUMAVERS_IMPORT_SWORD) {
            skipReason_ = "lumavers-import-sword is not built here (libsword-dev was not found)";
            return;
        }
        if (!onPath("osis2mod") || !onPath("imp2vs")) {
            skipReason_ = "osis2mod or imp2vs is missing (Debian package libsword-utils)";
            return;
        }
        std::string pattern = (fs::temp_directory_path() / "lumavers-sword-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        const fs::path sword = root_ / "sword";
        fs::create_directories(sword / "mods.d");
        fs::create_directories(sword / "modules/texts/rawtext/fretest");
        fs::create_directories(sword / "modules/texts/rawtext/frelatin");
        fs::create_directories(root_ / "home");
        const std::string fixtures(kFixtures);
        // osis2mod is run on the OSIS as written: it turns its numeric entity
        // into "&amp;##x2019;", which the import must read back.
        const std::string osis2mod = "osis2mod '" + (sword / "modules/texts/rawtext/fretest/").string() + "' '" +
                                     fixtures + "/fretest.osis.xml' -v Segond >'" + (root_ / "osis2mod.log").string() +
                                     "' 2>&1";
        const std::string imp2vs = "imp2vs '" + fixtures + "/frelatin.imp' -o '" +
                                   (sword / "modules/texts/rawtext/frelatin/").string() + "' -v Segond >'" +
                                   (root_ / "imp2vs.log").string() + "' 2>&1";
        if (std::system(osis2mod.c_str()) != 0 || std::system(imp2vs.c_str()) != 0) {
            setupFailure_ = "osis2mod or imp2vs failed:\n" + TempFolder::read((root_ / "osis2mod.log").string()) +
                            TempFolder::read((root_ / "imp2vs.log").string());
            return;
        }
        const std::string bible =
            "DataPath=./modules/texts/rawtext/fretest/\nModDrv=RawText\nSourceType=OSIS\nEncoding=UTF-8\n"
            "Versification=Segond\nLang=fr\nDistributionLicense=Public Domain\n";
        writeText(sword / "mods.d/fretest.conf",
                  "[FreTest]\n" + bible + "Abbreviation=FRT\nDescription=Bible d’essai à la française\n");
        writeText(sword / "mods.d/frenotes.conf",
                  "[FreNotes]\nDataPath=./modules/texts/rawtext/fretest/\nModDrv=RawCom\nSourceType=OSIS\n"
                  "Description=Notes d'essai\n");
        writeText(sword / "mods.d/frelocked.conf", "[FreLocked]\n" + bible + "CipherKey=\nDescription=Verrouillée\n");
        writeText(sword / "mods.d/frelatin.conf",
                  "[FreLatin]\nDataPath=./modules/texts/rawtext/frelatin/\nModDrv=RawText\nVersification=Segond\n"
                  "Description=Bible en Latin-1\n");
        // Modules that give no text or that libsword must not be let read: no
        // data files, a FIFO for a data file, an index that points past the
        // end of the data.
        const std::string broken = "ModDrv=RawText\nSourceType=OSIS\nEncoding=UTF-8\nVersification=Segond\n";
        fs::create_directories(sword / "modules/texts/rawtext/vide");
        writeText(sword / "mods.d/frevide.conf",
                  "[FreVide]\nDataPath=./modules/texts/rawtext/vide/\n" + broken + "Description=Vide\n");
        fs::create_directories(sword / "modules/texts/rawtext/fifo");
        for (const char* file : {"ot", "nt", "ot.vss", "nt.vss"}) {
            ::mkfifo((sword / "modules/texts/rawtext/fifo" / file).c_str(), 0644);
        }
        writeText(sword / "mods.d/frefifo.conf",
                  "[FreFifo]\nDataPath=./modules/texts/rawtext/fifo/\n" + broken + "Description=FIFO\n");
        fs::copy(sword / "modules/texts/rawtext/fretest", sword / "modules/texts/rawtext/abime");
        {
            // The index entry of Gen 1.1 (after the entries of the heading
            // slots) says the verse starts 4 GB in.
            std::fstream index(sword / "modules/texts/rawtext/abime/ot.vss",
                               std::ios::in | std::ios::out | std::ios::binary);
            index.seekp(4 * 6);
            index.write("\xF0\xFF\xFF\xFF\x10\x00", 6);
        }
        writeText(sword / "mods.d/freabime.conf",
                  "[FreAbime]\nDataPath=./modules/texts/rawtext/abime/\n" + broken + "Description=Abîmé\n");
        // osis2mod writes its files for its owner alone; the test run as an
        // ordinary user reads them too.
        for (const auto& e : fs::recursive_directory_iterator(root_)) {
            fs::permissions(e.path(), fs::perms::others_read | fs::perms::group_read, fs::perm_options::add);
            if (e.is_directory()) {
                fs::permissions(e.path(), fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
            }
        }
        fs::permissions(root_, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        if (!root_.empty()) fs::remove_all(root_, ec);
    }
    void SetUp() override {
        if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
        ASSERT_TRUE(setupFailure_.empty()) << setupFailure_;
        // The books and the version file only: the forms table is
        // FileImportTest's.
        ::setenv("LUMAVERS_DICTIONARY", "/nonexistent/fr", 1);
    }
    void TearDown() override { ::unsetenv("LUMAVERS_DICTIONARY"); }

    static ToolRun import(const std::vector<std::string>& args) {
        return runProgram(std::string(kImportProgram), args, (root_ / "sword").string(), (root_ / "home").string());
    }

    static inline fs::path root_;
    static inline std::string skipReason_;
    static inline std::string setupFailure_;
};

const std::string kGenesis = bookBytes({
    "1.1    Au commencement, Dieu créa les cieux et la terre.",
    "1.2    La terre était informe et vide: il y avait des ténèbres à la surface de l'abîme.",
    "1.3    Dieu dit: Que la lumière soit! Et la lumière fut.",
    "1.4    Dieu vit que la lumière était bonne; et il appela la lumière jour, et les ténèbres nuit. Ainsi, il y "
    "eut un soir, et il y eut un matin.",
    "1.6    Dieu dit: Qu'il y ait une étendue entre les eaux, et qu'elle sépare les eaux d'avec les eaux.",
});
const std::string kPsalms = bookBytes({
    "3.1    Psaume de David. A l'occasion de sa fuite devant Absalom, son fils.",
    "3.2    O Éternel, que mes ennemis sont nombreux! Quel grand nombre se lèvent contre moi!",
    "3.9    Le salut est auprès de l'Éternel: Que ta bénédiction soit sur ton peuple! Pause.",
});
const std::string kJohn = bookBytes({
    "3.16    Car Dieu a tant aimé le monde qu'il a donné son Fils unique, afin que quiconque croit en lui ne "
    "périsse point, mais qu'il ait la vie éternelle.",
    "3.18    Celui qui croit en lui n'est point jugé; mais celui qui ne croit pas est déjà jugé, parce qu'il n'a pas "
    "cru au nom du Fils unique de Dieu.",
});

TEST_F(ImportTest, WritesTheBooksOfAnOsisModuleByteForByte) {
    // By its abbreviation, in another case.
    const ToolRun run = import({"frt", "s-", "bible"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(TempFolder::read("bible/s-ge.txt"), kGenesis);
    EXPECT_EQ(TempFolder::read("bible/s-ps.txt"), kPsalms);
    EXPECT_EQ(TempFolder::read("bible/s-jn.txt"), kJohn);
    // A book the module lacks is there, empty, so that a search of the whole
    // Bible runs through it.
    EXPECT_EQ(TempFolder::read("bible/s-ex.txt"), "eof\r\n");
    EXPECT_EQ(TempFolder::read("bible/s-ap.txt"), "eof\r\n");
    EXPECT_EQ(TempFolder::read("bible/s-version.txt"), utf8ToCp437("Bible d'essai à la française") + "\r\n");
    // The 66 books and the version file, and no temporary file left behind.
    std::vector<std::string> expected{"s-version.txt"};
    for (std::size_t b = 0; b < BookCatalogue::kBooks; ++b) expected.push_back("s-" + std::string(BookCatalogue::kItems[b]) + ".txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn("bible"), expected);
    // The summary counts what the fixture holds.
    EXPECT_NE(run.out.find("versets écrits : 10\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("versets liés au précédent (écrits une fois) : 1\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("livres absents du module (fichier vide) : 63 (ex, le,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("caractères remplacés par « ? » : 0\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "") << "no progress without a terminal";
}

TEST_F(ImportTest, WritesAPlainLatin1ModuleIntoTheCurrentFolder) {
    const ToolRun run = import({"FreLatin", "d-"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(TempFolder::read("d-ge.txt"), bookBytes({"1.1    Au commencement, Dieu créa les cieux et la terre.",
                                                        "1.2    La terre était informe et vide."}));
    EXPECT_EQ(TempFolder::read("d-ap.txt"), bookBytes({"22.21    Que la grâce du Seigneur Jésus soit avec tous!"}));
    EXPECT_EQ(TempFolder::read("d-version.txt"), "Bible en Latin-1\r\n");
}

TEST_F(ImportTest, ListsTheBibleModules) {
    const ToolRun run = import({"--list"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("Module     Abrév.  Langue  Versification  Licence        Description\n")) << run.out;
    EXPECT_NE(run.out.find("FreTest    FRT     fr      Segond         Public Domain  Bible d’essai à la française\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("FreLatin "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("FreNotes"), std::string::npos) << "a commentary is no Bible:\n" << run.out;
}

TEST_F(ImportTest, RefusesWhatItCannotDoAndWritesNothing) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {{"Inconnu", "s-"}, 1, "lumavers-import : module « Inconnu » introuvable.\nModules bibliques installés : "},
        {{"FreNotes", "s-"}, 1, "lumavers-import : le module « FreNotes » n'est pas une Bible (type : Commentaries).\n"},
        {{"FreLocked", "s-"}, 1, "lumavers-import : le module « FreLocked » est verrouillé"},
        {{"FreVide", "s-"}, 1, "lumavers-import : la source « FreVide » ne donne aucun verset : rien n'a été écrit.\n"},
        {{"FreFifo", "s-"}, 1, "lumavers-import : le fichier « "},
        {{"FreAbime", "s-"}, 1, "lumavers-import : l'index « "},
        {{"FreTest", "x-"}, 2, "lumavers-import : préfixe « x- » inconnu : il faut s- ou d-.\n"},
        {{"FreTest", "s"}, 2, "lumavers-import : préfixe « s » inconnu"},
        {{"FreTest", "s-", "/proc/lumavers"}, 1, "lumavers-import : impossible de créer le dossier « /proc/lumavers »."},
        {{"FreTest"}, 2, "lumavers-import : indiquez une source (fichier, dossier ou module), un préfixe"},
        {{"FreTest", "s-", "--vite"}, 2, "lumavers-import : option inconnue « --vite »."},
    };
    for (const Case& c : cases) {
        const ToolRun run = import(c.args);
        EXPECT_EQ(run.code, c.code) << c.args[0] << " " << run.err;
        EXPECT_TRUE(run.err.starts_with(c.message)) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(fs::is_empty(".")) << "files written for " << c.message;
    }
    // A source with no text replaces nothing, even with --force.
    ASSERT_EQ(import({"FreTest", "s-"}).code, 0);
    const std::string genesis = TempFolder::read("s-ge.txt");
    EXPECT_EQ(import({"FreVide", "s-", "--force"}).code, 1);
    EXPECT_EQ(TempFolder::read("s-ge.txt"), genesis);
    EXPECT_EQ(TempFolder::read("s-version.txt"), utf8ToCp437("Bible d'essai à la française") + "\r\n");
    // The unknown module's message names the installed ones.
    const ToolRun unknown = import({"Inconnu", "s-"});
    EXPECT_NE(unknown.err.find("FreTest (FRT)"), std::string::npos) << unknown.err;
    EXPECT_NE(unknown.err.find("FreLatin"), std::string::npos) << unknown.err;
}

TEST_F(ImportTest, ReplacesBooksOnlyWithForce) {
    writeText("s-ge.txt", "ancien\r\neof\r\n");
    ToolRun run = import({"FreTest", "s-"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err,
              "lumavers-import : le dossier « . » contient déjà le fichier s-ge.txt.\n"
              "Ajoutez --force pour les remplacer.\n");
    EXPECT_EQ(TempFolder::read("s-ge.txt"), "ancien\r\neof\r\n");
    EXPECT_EQ(filesIn("."), std::vector<std::string>{"s-ge.txt"});

    run = import({"FreTest", "s-", "--force"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(TempFolder::read("s-ge.txt"), kGenesis);

    // Once imported, the version file and the books are there: a second
    // import needs --force too, and then replaces the version file.
    run = import({"FreLatin", "s-"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.starts_with("lumavers-import : le dossier « . » contient déjà 67 fichiers de la version, dont s-ge.txt.\n")) << run.err;
    run = import({"-f", "FreLatin", "s-"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(TempFolder::read("s-version.txt"), "Bible en Latin-1\r\n");
    EXPECT_EQ(TempFolder::read("s-ps.txt"), "eof\r\n");
}

TEST_F(ImportTest, LeavesTheOtherFilesOfTheFolderAlone) {
    writeText("d-ge.txt", "1.1    autre version\r\neof\r\n");
    writeText("d-version.txt", "Autre\r\n");
    writeText("lumavers.txt", "cahier\r\n");
    const ToolRun run = import({"FreTest", "s-"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(TempFolder::read("d-ge.txt"), "1.1    autre version\r\neof\r\n");
    EXPECT_EQ(TempFolder::read("d-version.txt"), "Autre\r\n");
    EXPECT_EQ(TempFolder::read("lumavers.txt"), "cahier\r\n");
    EXPECT_EQ(TempFolder::read("s-ge.txt"), kGenesis);
}

TEST_F(ImportTest, SaysWhenTheFolderCannotBeWritten) {
    // As root every folder is writable: the import runs as an ordinary user,
    // from a copy of the programs that this user can reach (the build folder
    // may be in a private one, as under root's home).
    const fs::path folder = root_ / "lecture-seule";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const fs::path bin = root_ / "bin";
    fs::create_directories(bin);
    const fs::path program(kImportProgram);
    for (const fs::path& file : {program, program.parent_path() / "lumavers-import-sword"}) {
        fs::copy_file(file, bin / file.filename(), fs::copy_options::overwrite_existing);
        fs::permissions(bin / file.filename(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                   fs::perms::others_read | fs::perms::others_exec);
    }
    fs::permissions(bin, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    const ChildOutcome outcome = runInChild({.ordinaryUser = true}, [&] {
        const ToolRun run = runProgram((bin / "lumavers-import").string(), {"FreTest", "s-", folder.string()},
                                       (root_ / "sword").string(), (root_ / "home").string());
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err, "lumavers-import : impossible d'écrire dans le dossier « " + folder.string() +
                               " » (Permission denied).\n");
    });
    if (outcome == ChildOutcome::NoOrdinaryUser) GTEST_SKIP() << "no ordinary user to run as";
    EXPECT_EQ(outcome, ChildOutcome::Passed);
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(ImportTest, TheProgramReadsTheImportedBooks) {
    ASSERT_EQ(import({"FreTest", "s-"}).code, 0);
    {
        // Segond numbering: the psalm's title is its verse 1.
        ProgramRun run;
        run.toModeScreen();
        run.press("r");
        run.typeLine("ps 3.2");
        EXPECT_EQ(run.row(8), "-PS 3.2    O Éternel, que mes ennemis sont nombreux! Quel grand nombre se lèvent")
            << run.screenText();
        EXPECT_EQ(run.row(9), " contre moi!");
    }
    {
        // A word searched in the whole Bible: the books the module lacks are
        // read through, and the one verse is found.
        ProgramRun run;
        run.toWordPrompt("bi");
        run.typeLine("nombreux");
        EXPECT_NE(run.screenText().find("-PS 3.2    O Éternel, que mes ennemis sont NOMBREUX!"), std::string::npos)
            << run.screenText();
        run.press(" ");
        EXPECT_NE(run.screenText().find("Fin de la recherche."), std::string::npos) << run.screenText();
    }
}

}  // namespace
}  // namespace lumavers::test
