// The search language over small verses: which verses each query finds and
// what the highlight puts in capitals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/Query.h"
#include "search/VerseMatch.h"
#include "text/Cp437.h"

namespace lumavers::test {
namespace {

// The verse line shown for query, its words in capitals; "" when the query
// does not find it. Both UTF-8.
std::string shown(const std::string& typed, const std::string& verse, bool accentBlind = false) {
    const ParsedQuery parsed = parseQuery(utf8ToCp437(typed), accentBlind);
    EXPECT_TRUE(parsed.query) << typed;
    if (!parsed.query) return "?";
    std::string line = utf8ToCp437(verse);
    VerseFound found;
    std::string lowerText;
    if (!matchVerse(line, *parsed.query, found, lowerText)) return "";
    highlightVerse(std::span<char>(line).subspan(found.textStart), *parsed.query, found, lowerText);
    return cp437ToUtf8(line);
}

TEST(VerseMatchTest, WholeWordsPhrasesAndWordStarts) {
    struct Case {
        const char* typed;
        const char* verse;
        const char* shown;  // "" when not found
    };
    const Case cases[] = {
        // A whole word, never inside another; at both ends of the verse.
        {"\"foi\"", "1.1 La foi, et non les fois.", "1.1 La FOI, et non les fois."},
        {"\"foi\"", "1.1 Deux fois.", ""},
        {"\"sel\"", "1.1 Sel de la terre, vous êtes le sel", "1.1 SEL de la terre, vous êtes le SEL"},
        {"\"sel\"", "1.1 Le conseil d'Israël.", ""},
        // Elisions with either apostrophe (a book's ’ is read as '), hyphens,
        // punctuation.
        {"\"homme\"", "1.1 L'homme et l’homme.", "1.1 L'HOMME et l'HOMME."},
        {"\"dit\"", "1.1 Que dit-il?", "1.1 Que DIT-il?"},
        {"\"il\"", "1.1 Que dit-il?", "1.1 Que dit-IL?"},
        // Case is ignored for every letter, accents count.
        {"\"éternel\"", "1.1 L'Éternel est bon; éternel.", "1.1 L'ÉTERNEL est bon; ÉTERNEL."},
        {"\"ÉTERNEL\"", "1.1 L'Éternel est bon.", "1.1 L'ÉTERNEL est bon."},
        {"\"eternel\"", "1.1 L'Éternel est bon.", ""},
        {"\"jésus\"", "1.1 JÉSUS pleura.", "1.1 JÉSUS pleura."},
        // A phrase: its words in order, only what is no word between them,
        // across a comma too.
        {"\"fils de l'homme\"", "1.1 Le Fils de l’homme, et le fils de l'homme?", "1.1 Le FILS DE L'HOMME, et le FILS DE L'HOMME?"},
        {"\"fils de l'homme\"", "1.1 Le fils du dieu de l'homme.", ""},
        {"\"au commencement\"", "1.1 Au, commencement était.", "1.1 AU, COMMENCEMENT était."},
        {"\"commencement était\"", "1.1 Au commencement Dieu était.", ""},
        // Word starts, alone or in a phrase; the capitals only on what matched.
        {"aim*", "1.1 Il aime, il aimait le bien-aimé.", "1.1 Il AIMe, il AIMait le bien-AIMé."},
        {"\"bien-aim*\"", "1.1 Mon fils bien-aimé.", "1.1 Mon fils BIEN-AIMé."},
        {"bien-aim*", "1.1 Mon fils bien-aimé.", "1.1 Mon fils BIEN-AIMé."},
        {"\"aim* dieu\"", "1.1 Ils aimaient Dieu.", "1.1 Ils AIMaient DIEU."},
        {"aim*", "1.1 Il se lamente.", ""},
        // Several terms, all in the verse; a bare term is a substring, every
        // letter's case folded.
        {"\"dieu\",amour,paix", "1.1 Dieu est amour et paix.", "1.1 DIEU est AMOUR et PAIX."},
        {"\"dieu\",amour,paix", "1.1 Dieu est amour.", ""},
        {"\"roi\",droit", "1.1 Le roi est droit.", "1.1 Le ROI est DROIT."},
        {"\"foi\", ÉTER", "1.1 La foi éternelle.", "1.1 La FOI ÉTERnelle."},
        // A comma inside quotes belongs to the phrase; a quote left open
        // closes at the end of the line.
        {"\"amour, paix\"", "1.1 Amour, paix.", "1.1 AMOUR, PAIX."},
        {"\"amour", "1.1 Amour fidèle.", "1.1 AMOUR fidèle."},
        // Only the verse text is searched, not its number.
        {"\"1\"", "1.1 Un.", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(c.typed, c.verse), c.shown) << c.typed << " in " << c.verse;
}

TEST(VerseMatchTest, PlainWordsPutCapitalsOnEveryPlaceWithoutOverlap) {
    struct Case {
        const char* name;
        std::string typed, text, expected;
    };
    const Case cases[] = {
        {"overlapping places: the next search starts behind the last", "aa", "aaa", "AAa"},
        {"two places side by side", "aa", "aaaa", "AAAA"},
        {"every place, whatever its case", "dieu", "Dieu dit: dieu, DIEU", "DIEU dit: DIEU, DIEU"},
        {"accented letters have no capital", "jésus", "Jésus pleura.", "JéSUS pleura."},
        {"the second word inside the first", "amour,mour", "amour, l'amour", "AMOUR, l'AMOUR"},
        {"the first word inside the second", "mour,amour", "amour, l'amour", "AMOUR, l'AMOUR"},
        {"overlapping words", "xam,paix", "paixamour", "PAIXAMour"},
        {"two words apart", "amour,paix", "La paix et l'amour.", "La PAIX et l'AMOUR."},
        // Long enough for the search to take the line in blocks.
        {"places of any case in a long line, capitals already put in", "dieu,amour",
         "Dieu dit: dieu, DIEU; le dIeU de l'amour, dieudieu et aaaa, Amour amOur",
         "DIEU dit: DIEU, DIEU; le DIEU de l'AMOUR, DIEUDIEU et aaaa, AMOUR AMOUR"},
        {"overlaps in a long line", "aa", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa [aa] `aa` AaA",
         "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAa [AA] `AA` AAA"},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(c.typed, "1.1 " + c.text), "1.1 " + c.expected) << c.name;
}

TEST(VerseMatchTest, TheAccentBlindRuleAppliesToSignedQueriesToo) {
    EXPECT_EQ(shown("\"eternel\"", "1.1 L'Éternel, éternel.", true), "1.1 L'ÉTERNEL, ÉTERNEL.");
    EXPECT_EQ(shown("\"eternel\"", "1.1 Éternellement.", true), "");
    EXPECT_EQ(shown("\"eternel\"", "1.1 L'Éternel.", false), "");
}

// A line without a sign keeps the substring rule: A to Z folded, blanks as
// typed, only the first comma splitting.
TEST(VerseMatchTest, PlainLinesKeepTheSubstringRule) {
    struct Case {
        const char* typed;
        const char* verse;
        const char* shown;
    };
    const Case cases[] = {
        {"sel", "1.1 La selle d'Israël.", "1.1 La SELle d'Israël."},
        {"éternel", "1.1 L'Éternel, éternel.", "1.1 L'Éternel, éTERNEL."},
        {"ÉTERNEL", "1.1 L'Éternel.", "1.1 L'ÉTERNEL."},
        {" roi ", "1.1 Le roi, le roi dit.", "1.1 Le roi, le ROI dit."},
        {"dieu,amour,paix", "1.1 Dieu est amour et paix.", ""},
        {"dieu,amour,paix", "1.1 Dieu est amour,paix.", "1.1 DIEU est AMOUR,PAIX."},
        {"aa", "1.1 aaa", "1.1 AAa"},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(c.typed, c.verse), c.shown) << c.typed << " in " << c.verse;
}

TEST(VerseMatchTest, TermsWithoutALetterOrADigitAreRefused) {
    for (const char* typed : {"\"\"", "*", "~", "\"foi\",", ",\"foi\"", "\"foi\",,dieu", "\" \"", "~ ", "\"foi\", *"}) {
        const ParsedQuery parsed = parseQuery(typed, false);
        EXPECT_FALSE(parsed.query) << typed;
        EXPECT_FALSE(parsed.refusal.empty()) << typed;
    }
    // A plain line with nothing before its comma only prompts again.
    const ParsedQuery plain = parseQuery(",paix", false);
    EXPECT_FALSE(plain.query);
    EXPECT_TRUE(plain.refusal.empty());
}

TEST(VerseMatchTest, TheKindOfEachTermAndTheLabel) {
    const ParsedQuery parsed = parseQuery(utf8ToCp437("\"fils de l'homme\", aim*, ~aimer, amour, a*b, ~deux mots"), false);
    ASSERT_TRUE(parsed.query);
    const Query& q = *parsed.query;
    using Kind = QueryTerm::Kind;
    const std::vector<Kind> kinds = {Kind::Words, Kind::Words, Kind::Forms, Kind::Substring, Kind::Substring, Kind::Substring};
    ASSERT_EQ(q.terms.size(), kinds.size());
    for (std::size_t n = 0; n < kinds.size(); ++n) EXPECT_EQ(q.terms[n].kind, kinds[n]) << n;
    EXPECT_EQ(q.terms[0].words.size(), 4u) << "fils, de, l, homme";
    EXPECT_TRUE(q.terms[1].words[0].start);
    EXPECT_EQ(q.terms[2].typed, "aimer");
    EXPECT_EQ(q.terms[3].text, "amour") << "the blanks around a term are no part of it";
    EXPECT_EQ(q.terms[4].text, "a*b") << "a * inside a word is a character";
    EXPECT_EQ(cp437ToUtf8(q.label), "(\"fils de l'homme\", aim*, ~aimer, amour, a*b, ~deux mots)");
    EXPECT_EQ(q.match, WordMatch::CaseBlind);
    EXPECT_EQ(parseQuery("\"foi\"", true).query->match, WordMatch::AccentBlind);
}

}  // namespace
}  // namespace lumavers::test
