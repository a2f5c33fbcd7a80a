// The forms of a word (~aimer): a small fixture dictionary, the table made
// from the books and kept in the cache, read again without the dictionary,
// made anew when the books change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "search/FormTable.h"
#include "search/Query.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"
#include "text/Cp437.h"

namespace lumavers::test {
namespace {

namespace fs = std::filesystem;

class FormTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_CACHE_HOME", (folder_.path() / "cache").c_str(), 1);
        useDictionary(true);
        ProgramRun::writeBook("s-jn.txt", {
            "1.1    Il aime Dieu.",
            "1.2    Ils aimèrent le monde; Aimer.",
            "1.3    Un coeur pur, des coeurs purs.",
            "1.4    Il va, je vais.",
        });
    }
    void TearDown() override {
        ::unsetenv("LUMAVERS_DICTIONARY");
        ::unsetenv("XDG_CACHE_HOME");
    }
    static void useDictionary(bool present) {
        ::setenv("LUMAVERS_DICTIONARY", present ? LUMAVERS_TEST_DICTIONARY : "/nonexistent/fr", 1);
    }
    // The forms the query's first term is given, UTF-8; the refusal, if any.
    static std::vector<std::string> formsOf(const std::string& typed, std::string* refusal = nullptr,
                                            std::vector<std::string>* notes = nullptr) {
        std::optional<Query> query = parseQuery(utf8ToCp437(typed), false).query;
        EXPECT_TRUE(query) << typed;
        const FormsFilled filled = fillForms(*query, Version{});
        if (refusal) *refusal = cp437ToUtf8(filled.refusal);
        if (notes) {
            for (const std::string& note : filled.notes) notes->push_back(cp437ToUtf8(note));
        }
        std::vector<std::string> forms;
        for (const std::string& form : query->terms[0].forms) forms.push_back(cp437ToUtf8(form));
        return forms;
    }
    static std::size_t cachedTables() {
        std::size_t n = 0;
        for (const auto& entry : fs::directory_iterator("cache/lumavers")) n += entry.path().extension() == ".txt";
        return n;
    }

    TempFolder folder_;
};

TEST_F(FormTableTest, TheFormsAreTheWordsOfTheBooksThatShareAStem) {
    const std::vector<std::string> aimer = {"aime", "aimer", "aimèrent"};
    EXPECT_EQ(formsOf("~aimer"), aimer);
    EXPECT_EQ(formsOf("~AIMER"), aimer) << "the case of the typed word";
    EXPECT_EQ(formsOf("~aime"), aimer) << "a form finds the others";
    // coeur is unknown as it is written, known with œ.
    EXPECT_EQ(formsOf("~coeur"), (std::vector<std::string>{"coeur", "coeurs"}));
    // A word the dictionary does not know is its own only form, and said so.
    std::vector<std::string> notes;
    EXPECT_EQ(formsOf("~dieux", nullptr, &notes), std::vector<std::string>{"dieux"});
    EXPECT_EQ(notes, std::vector<std::string>{"Le dictionnaire ne connaît pas (dieux) : seul ce mot est cherché."});
    // vais and va share no stem in this dictionary.
    EXPECT_EQ(formsOf("~vais"), std::vector<std::string>{"vais"});
    EXPECT_EQ(cachedTables(), 1u);
}

TEST_F(FormTableTest, AKeptTableServesWithoutTheDictionaryWhileTheBooksAreTheSame) {
    formsOf("~aimer");
    useDictionary(false);
    EXPECT_EQ(formsOf("~aimer"), (std::vector<std::string>{"aime", "aimer", "aimèrent"})) << "read from the cache";
    // A typed word that is no word of the books needs the dictionary.
    std::string refusal;
    formsOf("~aimez", &refusal);
    EXPECT_EQ(refusal, "Les formes d'un mot (~) demandent le dictionnaire français de hunspell (paquet hunspell-fr), "
                       "qui n'est pas installé.");

    // Other books: the kept table is theirs no more.
    ProgramRun::writeBook("s-jn.txt", {"1.1    Il aime Dieu.", "1.2    Aimé."});
    formsOf("~aimer", &refusal);
    EXPECT_FALSE(refusal.empty()) << "no table, no dictionary";
    useDictionary(true);
    EXPECT_EQ(formsOf("~aimer"), (std::vector<std::string>{"aime", "aimer", "aimé"}));
    EXPECT_EQ(cachedTables(), 1u) << "one file for the folder's books, made anew";
}

TEST_F(FormTableTest, ATableBesideTheBooksComesFirstAndIsTheirsByTheirSizes) {
    const std::unique_ptr<Stemmer> stemmer = Stemmer::open();
    ASSERT_TRUE(stemmer);
    ASSERT_TRUE(FormTable::make(Version{}, *stemmer).writeBeside(Version{}));
    EXPECT_TRUE(fs::exists("s-formes.txt"));
    useDictionary(false);
    EXPECT_EQ(formsOf("~aimer"), (std::vector<std::string>{"aime", "aimer", "aimèrent"}));
    EXPECT_FALSE(fs::exists("cache/lumavers")) << "nothing made, nothing kept";
    ProgramRun::writeBook("s-jn.txt", {"1.1    Il aime Dieu."});
    std::string refusal;
    formsOf("~aimer", &refusal);
    EXPECT_FALSE(refusal.empty()) << "a table of other books is passed over";
}

}  // namespace
}  // namespace lumavers::test
