/*
 * Checks which folder the books of each version are read from. The working folder is tried first,
 * then the search list in its order, and the first folder with a book of the version supplies both
 * its books and its name; the two versions may therefore come from different folders. A folder's
 * FileGuard travels with its path, so that opening a book later follows the same rule on links as
 * reading the version file. The last tests run the whole program on such folders.
 */
#include "textstore/BookFiles.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/TextFile.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"
#include "text/NumberedError.h"
#include "textstore/Version.h"
#include "textstore/VersionNames.h"

namespace lumavers {
namespace {

using test::ProgramRun;
using test::TempFolder;
namespace fs = std::filesystem;

// The variable is split at each ':', empty pieces are dropped, each folder gets one closing '/',
// and the library goes last unless it is empty. "/a:b/" with "/lib" gives "/a/", "b/" and "/lib/";
// the relative "b/" stays relative.
TEST(BookFilesTest, TheSearchIsTheFoldersOfTheVariableThenTheLibrary) {
    struct Case {
        const char* variable;
        std::string library;
        std::vector<std::string> folders;
    };
    const Case cases[] = {
        {nullptr, "/usr/share/lumavers/bible", {"/usr/share/lumavers/bible/"}},
        {"", "", {}},
        {"/a:b/", "/lib", {"/a/", "b/", "/lib/"}},
        {"::a::", "", {"a/"}},
        {"/un dossier/à moi", "", {"/un dossier/à moi/"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bookSearchFolders(c.variable, c.library), c.folders) << (c.variable ? c.variable : "(none)");
    }
}

// The program's name and the folder holding it are replaced by share/lumavers/bible, so an
// installed copy and one in a build tree each find their own library. An unknown program path
// gives no library.
TEST(BookFilesTest, TheLibraryIsBesideTheProgramsBinFolder) {
    EXPECT_EQ(installedLibrary("/usr/bin/lumavers"), "/usr/share/lumavers/bible");
    EXPECT_EQ(installedLibrary("/home/marie/.local/bin/lumavers"), "/home/marie/.local/share/lumavers/bible");
    EXPECT_EQ(installedLibrary("/src/build/release/bin/lumavers"), "/src/build/release/share/lumavers/bible");
    EXPECT_EQ(installedLibrary(""), "");
}

// A working folder ("work") and three folders to search beside it.
class BookFolderSearchTest : public ::testing::Test {
protected:
    // The working folder belongs to the whole process. The tests write names without a folder into
    // "work", which is not in the list search() returns.
    BookFolderSearchTest() {
        for (const char* name : {"work", "first", "second", "library"}) fs::create_directory(root_.path() / name);
        fs::current_path(root_.path() / "work");
    }
    // Runs before root_ is destroyed, so the process no longer stands in "work" when the temporary
    // folder goes.
    ~BookFolderSearchTest() override { fs::current_path(root_.path()); }

    // Ends in '/' as the paths of findBookFolder do, so a file name can be appended directly.
    std::string folder(const char* name) const { return (root_.path() / name).string() + "/"; }
    std::vector<std::string> search() const { return {folder("first"), folder("second"), folder("library")}; }
    static void put(const std::string& path, const std::string& text) { TempFolder::write(path, text); }

    TempFolder root_;
};

TEST_F(BookFolderSearchTest, TheFirstFolderWithABookOfTheVersionHoldsAllItsFiles) {
    put(folder("library") + "s-ge.txt", "1.1    Au commencement.\r\neof\r\n");
    put(folder("library") + "s-version.txt", "Louis Segond 1910\n");
    put(folder("library") + "d-ap.txt", "eof\r\n");
    put(folder("library") + "d-version.txt", "Darby\n");
    EXPECT_EQ(findBookFolder("s-", search()).path, folder("library")) << "only the library has books";

    // A version file alone does not make a folder of books.
    put(folder("second") + "s-version.txt", "Nom seul\n");
    // From here the versions part: "second" has a book of "d-" but only a version file of "s-", so
    // "s-" stays with the library.
    put(folder("second") + "d-jn.txt", "eof\r\n");
    const Version first = findVersion(VersionId::First, search());
    EXPECT_EQ(first.folder.path, folder("library"));
    EXPECT_EQ(first.name, "Louis Segond 1910");
    // "second" has no d-version.txt, so the built-in name is expected although the library's file
    // says "Darby".
    const Version second = findVersion(VersionId::Second, search());
    EXPECT_EQ(second.folder.path, folder("second")) << "each version has the first folder with its books";
    EXPECT_EQ(second.name, "Halverance") << "the name comes from the books' folder, not from the library";

    put(folder("first") + "s-1jn.txt", "eof\r\n");
    EXPECT_EQ(findBookFolder("s-", search()).path, folder("first"));

    // No folder in the path: the file goes into "work". An empty path in the result stands for
    // that folder, and is also what a search without any book gives.
    put("s-ap.txt", "eof\r\n");
    const Version here = findVersion(VersionId::First, search());
    EXPECT_EQ(here.folder.path, "") << "the working folder comes first";
    EXPECT_EQ(here.name, "Quervalin Mirotte") << "no version file in the working folder";
    EXPECT_EQ(findBookFolder("d-", {}).path, "") << "no books anywhere: the working folder";
}

// Only a file to read, or a link to one, makes a folder of books: an odd entry
// by a book's name in the working folder leaves the search to go on.
// A folder's names are read at once; one that may be entered but not listed
// is looked into name by name.
TEST_F(BookFolderSearchTest, AFolderThatCannotBeListedIsLookedIntoByName) {
    if (::geteuid() == 0) GTEST_SKIP() << "root lists every folder";
    put(folder("first") + "s-jn.txt", "eof\r\n");
    put(folder("first") + "s-jnx.txt", "eof\r\n");
    // Execute without read lets a file be reached by its name but not found by listing. s-jnx.txt
    // is there as a name that is no book's.
    std::filesystem::permissions(folder("first"), std::filesystem::perms::owner_exec);
    EXPECT_EQ(findBookFolder("s-", search()).path, folder("first"));
    EXPECT_EQ(findBookFolder("d-", search()).path, "");
    // Gives back the right to list and write, without which the files inside could not be removed.
    std::filesystem::permissions(folder("first"), std::filesystem::perms::owner_all);
}

// The library holds a real book throughout, so the answer tells the cases apart: an empty path
// means the entry in the working folder counted, the library's path that it was passed over.
TEST_F(BookFolderSearchTest, AnEntryThatIsNoFileToReadMakesNoFolderOfBooks) {
    put(folder("library") + "s-jn.txt", "3.16    Car Dieu a tant aimé le monde.\r\neof\r\n");
    put(folder("second") + "livre", "eof\r\n");
    struct Case {
        const char* what;
        void (*make)(const std::string& name);
        bool counts;
    };
    // The kind of the link's target decides, not the link itself or the target's name: "livre"
    // counts once a link gives it a book's name. The pipe has no writer, so simply opening it to
    // read would wait for ever.
    const Case cases[] = {
        {"a link to nothing", [](const std::string& name) { fs::create_symlink("absent.txt", name); }, false},
        {"a folder", [](const std::string& name) { fs::create_directory(name); }, false},
        {"a link to a folder", [](const std::string& name) { fs::create_directory_symlink("..", name); }, false},
        {"a named pipe", [](const std::string& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); }, false},
        {"a link to a book", [](const std::string& name) { fs::create_symlink("../second/livre", name); }, true},
        {"an empty file", [](const std::string& name) { TempFolder::write(name, ""); }, true},
    };
    for (const Case& c : cases) {
        for (const char* name : {"s-ge.txt", "s-jn.txt"}) c.make(name);
        EXPECT_EQ(findBookFolder("s-", search()).path, c.counts ? "" : folder("library")) << c.what;
        // Removes the link and not its target, so "livre" is still there and the next case can
        // make the same names.
        for (const char* name : {"s-ge.txt", "s-jn.txt"}) fs::remove(name);
    }
    // Names that are no book's of the version.
    for (const char* name : {"s-gen.txt", "S-ge.txt", "s-ge.txt~", "s-bi.txt", "s-eof.txt", "d-ge.txt", "s-version.txt"}) {
        // Each name misses in one way: a letter too many, a capital prefix, a trailing '~',
        // catalogue items that are no books, the other version's prefix, and the version file.
        TempFolder::write(name, "eof\r\n");
    }
    EXPECT_EQ(findBookFolder("s-", search()).path, folder("library")) << "no book of s- here";

    // The program then reads the library's book.
    fs::create_symlink("absent.txt", "s-ge.txt");
    fs::create_directory("s-jn.txt");
    ProgramRun run(search());
    run.toModeScreen('n', 's');
    run.press("r");
    run.typeLine("jn 3.16");
    EXPECT_TRUE(run.shows("-JN 3.16    Car Dieu a tant aimé le monde.")) << run.screenText();
}

TEST_F(BookFolderSearchTest, AFolderOthersCanWriteIntoFollowsOnlyTheUsersOwnLinks) {
    fs::permissions(folder("first"), fs::perms::all | fs::perms::sticky_bit);
    // The group may read and enter but not write; it is the right to write that brings the guard.
    fs::permissions(folder("second"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_EQ(readGuardOf(folder("first")), FileGuard::OwnLinks) << "a folder like /tmp";
    EXPECT_EQ(readGuardOf(folder("second")), FileGuard::None) << "a folder only the user writes into";
    // A folder that cannot be examined gets the stricter guard.
    EXPECT_EQ(readGuardOf(folder("missing")), FileGuard::OwnLinks);

    const std::string secret = (root_.path() / "secret").string();
    put(secret, "Le secret d'un autre\n");
    for (const char* name : {"first", "second"}) {
        fs::create_symlink(secret, folder(name) + "s-version.txt");
        fs::create_symlink(secret, folder(name) + "s-ge.txt");
    }
    // The user's own links are followed in both folders.
    EXPECT_EQ(findVersion(VersionId::First, {folder("first")}).name, "Le secret d'un autre");
    EXPECT_EQ(findVersion(VersionId::First, {folder("second")}).name, "Le secret d'un autre");

    // A link another user planted is refused in the shared folder only.
    const passwd* other = ::getpwnam("nobody");
    // Only root may give a file away, so other users stop here, with the checks on their own links
    // already made.
    if (::geteuid() != 0 || other == nullptr) GTEST_SKIP() << "needs root to give a link to another user";
    for (const char* name : {"first", "second"}) {
        for (const char* file : {"s-version.txt", "s-ge.txt"}) {
            // lchown changes the owner of the link itself; chown would follow it and change the
            // secret file.
            ASSERT_EQ(::lchown((folder(name) + file).c_str(), other->pw_uid, other->pw_gid), 0);
        }
    }
    const Version shared = findVersion(VersionId::First, {folder("first")});
    EXPECT_EQ(shared.name, "Quervalin Mirotte") << "the planted version file is not read";
    TextFiles files;
    try {
        // The guard found with the folder is passed on to open. ADD_FAILURE is needed because, if
        // nothing were thrown, the check in the catch block would simply be skipped.
        files.open(shared.folder.file("s-ge.txt"), 1, FileMode::Read, shared.folder.guard);
        ADD_FAILURE() << "a book through a planted link was opened";
    } catch (const NumberedError& error) {
        EXPECT_EQ(error.number, 75);
    }
    // The links here now belong to the other user too, but with FileGuard::None the owner of a
    // link does not matter.
    EXPECT_EQ(findVersion(VersionId::First, {folder("second")}).name, "Le secret d'un autre");
}

// The whole program on books found in a folder of the search: the version
// screen names the version of the library, a reference is read there, the
// notebook stays in the working folder.
TEST_F(BookFolderSearchTest, TheProgramReadsItsBooksWhereTheyAreAndWritesItsFilesHere) {
    put(folder("library") + "s-jn.txt", "3.16   Car Dieu a tant aimé le monde.\r\neof\r\n");
    put(folder("library") + "s-version.txt", "Louis Segond 1910\r\n");
    ProgramRun run(search());
    run.toModeScreen('n', 's');
    run.press("r");
    run.typeLine("jn 3.16");
    EXPECT_TRUE(run.shows("-JN 3.16   Car Dieu a tant aimé le monde.")) << run.screenText();
    run.press("e");
    // The notebook is looked for by its bare name, in the working folder, and must carry the name
    // read from the library.
    EXPECT_NE(ProgramRun::fileText("lumavers.txt").find("Louis Segond 1910"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder("library") + "lumavers.txt"));

}

TEST_F(BookFolderSearchTest, ABookMissingFromTheVersionsFolderIsNamedWithItsFolder) {
    put(folder("library") + "s-jn.txt", "eof\r\n");
    // A book of the other version does not draw "s-" to the working folder. s-jn.txt ties "s-" to
    // the library, so the missing s-ru.txt is reported with that folder's path.
    put("d-ru.txt", "eof\r\n");
    ProgramRun run(search());
    run.toModeScreen('n', 's');
    run.press("r");
    run.typeLine("ru 1.1");
    EXPECT_NE(run.screenText().find("(" + folder("library") + "s-ru.txt)"), std::string::npos) << run.screenText();
}

}  // namespace
}  // namespace lumavers
