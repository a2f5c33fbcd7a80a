#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "notebook/NotebookText.h"
#include "notebook/NotebookWriter.h"
#include "support/ProgramRun.h"
#include "support/ScreenTexts.h"
#include "text/Cp437.h"

namespace lumavers::test {
namespace {


// Key e at ReferenceBrowse with a notebook that cannot be opened: the error
// screen explains it, the program starts again, and once the notebook can be
// written the next save holds only its own verse.
TEST(NotebookRunTest, FailedSaveGoesThroughTheErrorScreen) {
    ProgramRun::writeBook("s-jn.txt", {"3.16   Car Dieu a tant aime le monde."});
    std::filesystem::create_directory(kNotebookFile);
    ProgramRun run;
    run.toModeScreen();
    run.press("r");
    run.typeLine("jn 3.16");
    run.press("e");
    EXPECT_NE(run.screenText().find(">>> Erreur  75 "), std::string::npos) << run.screenText();

    run.press("\r");
    EXPECT_EQ(run.row(7), kQuestionLine);
    std::filesystem::remove(kNotebookFile);
    run.toModeScreen();
    run.press("r");
    run.typeLine("jn 3.16");
    run.press("e");
    EXPECT_EQ(TempFolder::read(kNotebookFile), cp437ToUtf8(notebookHeader(true, Version{VersionId::First, "Quervalin Mirotte", {}}, "")) +
                                                   "-JN 3.16   Car Dieu a tant aime le monde.\r\n\r\n\r\n");
    EXPECT_EQ(run.row(9), " ********Pressez la barre d'espacement pour afficher le verset suivant.********");
    EXPECT_EQ(run.row(10), "Verset enregistré dans lumavers.txt.") << "e says what it did";
    EXPECT_EQ(run.row(11), run.row(9)) << "and the browse goes on waiting";
}

}  // namespace
}  // namespace lumavers::test
