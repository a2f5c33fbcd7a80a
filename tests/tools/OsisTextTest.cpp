// The verse text that lumavers-import writes: what a reader of the printed
// Bible sees, from the OSIS markup that real SWORD modules hold.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "import/Bible.h"
#include "import/OsisText.h"
#include "import/XmlBible.h"

namespace lumavers::import {
namespace {

// Checks the exact text that the import functions make from Bible markup. One table pairs pieces
// of OSIS with the text they must give, and a single loop feeds them to osisToText; the rows share
// no state, so their order is free. Further tests call the plain-text steps directly: folding
// blanks, and conversion to CP437 with its count of losses. The last one passes a whole small
// document through readXmlBible and looks at the verses stored in the Bible.
struct Case {
    std::string_view what;
    // Often a cut-out piece and not a whole document: the second row closes a w element that it
    // never opened, so osisToText has to accept unbalanced tags.
    std::string_view osis;
    std::string_view text;
};

constexpr Case kCases[] = {
    {"plain words", "In the beginning", "In the beginning"},
    {"a note between two words keeps them apart",
     "God</w><note placement=\"foot\"><reference type=\"annotateRef\">1:1 </reference>The word</note><w>created",
     "God created"},
    {"a note between two quotations", "only born</q><note>the phrase</note><q marker=\"\"><w>Son</w>,",
     "only born Son,"},
    {"a note before punctuation leaves no blank", "the earth<note>or, land</note>.", "the earth."},
    {"a note after an opening bracket", "(<note>n</note>word)", "(word)"},
    {"a cross reference", "vide<note type=\"crossReference\"><reference osisRef=\"Jer.4.23\">Jé 4.23</reference></note>:",
     "vide:"},
    {"Strong's numbers and morphology", "<w lemma=\"strong:H0430\" morph=\"x\">Dieu</w> <w lemma=\"strong:H1254\">créa</w>",
     "Dieu créa"},
    {"glosses and transliterations", "<w gloss=\"gl\" xlit=\"tr\">Dieu</w>", "Dieu"},
    {"two word elements that touch are two words",
     "<transChange type=\"added\">siendo</transChange><w lemma=\"strong:H6659\">Sadoc</w> y <w>que</w><w>yo</w>",
     "siendo Sadoc y que yo"},
    {"a pronoun added to its verb stays joined, an added word does not",
     "<w>Sáca</w><transChange type=\"added\">lo</transChange>, <w>siempre</w><transChange>es</transChange>",
     "Sácalo, siempre es"},
    {"a word element inside a word joins nothing", "<w>God</w>'s <divineName>L<hi>ORD</hi></divineName>",
     "God's LORD"},
    {"italics and added words", "ce <hi type=\"italic\">fut</hi> <transChange type=\"added\">là</transChange>",
     "ce fut là"},
    {"a divine name keeps its case", "<divineName>Éternel</divineName> et <divineName>LORD</divineName>",
     "Éternel et LORD"},
    {"named entities", "a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&apos;", "a & b <c> \"d\" 'e'"},
    {"numeric entities", "l&#x2019;homme&#160;; &#8217;x&#X2019;", "l’homme ; ’x’"},
    {"osis2mod's doubled numeric entity", "l&amp;##x2019;homme et l&amp;#x2019;âme", "l’homme et l’âme"},
    {"an unknown entity stays as written", "R&D &bogus; &", "R&D &bogus; &"},
    {"an entity for nothing becomes a replacement character", "a&#0;b", "a\uFFFDb"},
    {"a section heading is not scripture", "<title type=\"x-heading\">La création</title>Au commencement",
     "Au commencement"},
    {"a canonical title starts its verse",
     "<title canonical=\"true\" type=\"psalm\">Psaume de David.</title>Éternel, que mes ennemis",
     "Psaume de David. Éternel, que mes ennemis"},
    {"a psalm title without the canonical attribute", "<title type=\"psalm\">Au chef des chantres.</title>Ô Dieu",
     "Au chef des chantres. Ô Dieu"},
    {"the heading block before a verse",
     "<div type=\"x-milestone\" subType=\"x-preverse\" sID=\"pv1\"/><title>Heading</title><speaker>Beloved</speaker> "
     "<lg sID=\"a\"/> <l sID=\"b\"/><div type=\"x-milestone\" subType=\"x-preverse\" eID=\"pv1\"/>Let him kiss me",
     "Let him kiss me"},
    {"a canonical title inside the heading block",
     "<div type=\"x-milestone\" subType=\"x-preverse\" sID=\"pv2\"/><title canonical=\"true\" type=\"psalm\">A Psalm of "
     "David.</title> <l sID=\"c\"/> <div type=\"x-milestone\" subType=\"x-preverse\" eID=\"pv2\"/><divineName>LORD</divineName>, how",
     "A Psalm of David. LORD, how"},
    {"a heading block as an element", "<div type=\"x-preverse\"><title>Titre</title></div>Texte", "Texte"},
    {"poetry lines meet without a blank", "increased!<l eID=\"x\"/><l sID=\"y\"/>Many", "increased! Many"},
    {"a line break between words", "un<lb/>deux", "un deux"},
    {"quotation milestones do not split a word", "«<q sID=\"q1\"/>Oui<q eID=\"q1\"/>»", "«Oui»"},
    {"a variant reading is hidden", "<app><lem>Jésus</lem><rdg>le Seigneur</rdg></app> dit", "Jésus dit"},
    {"a note inside a canonical title", "<title canonical=\"true\">Ps<note>n</note>aume</title>", "Ps aume"},
    {"nested notes", "a<note>b<note>c</note>d</note> e", "a e"},
    {"the pilcrow of a paragraph", "¶ And God said", "And God said"},
    {"soft hyphens and zero-width characters", "Jé\u00ADho\u200Bva\u200Dh\uFEFF", "Jéhovah"},
    {"non-breaking and other spaces fold", "mot\u00A0;\u202F!  \t\r\n fin\u2009x", "mot ; ! fin x"},
    {"blanks at either end", "  <w>Dieu</w>  ", "Dieu"},
    {"USFM markers left in the text", "my name \\nd JEHOVAH\\nd* was", "my name JEHOVAH was"},
    // The Vigouroux of gratis-bible: an RTF line break left between two sentences.
    {"a marker left against the word before still parts the words", "saisi (prévenu).\\line Alors, (\\nd Dieu\\nd*)",
     "saisi (prévenu). Alors, (Dieu)"},
    {"a comment", "a<!-- x > y -->b", "ab"},
    {"a lone angle bracket is text", "a < b", "a < b"},
    {"a tag with a namespace", "a<osis:note>n</osis:note> b", "a b"},
    {"an unclosed note hides the rest", "a <note>never closed", "a"},
    {"a stray closing tag", "a</note> b</w>", "a b"},
    {"malformed UTF-8", "a\xC3(b \xE9t\xE9", "a\uFFFD(b \uFFFDt\uFFFD"},
    {"a self-closed note", "a<note/>,b", "a,b"},
    {"single-quoted attributes", "<title canonical='true'>T</title>x", "T x"},
    // Met in the French modules of CrossWire (Darby, Martin).
    {"an elided word and the word element after it",
     "<w>l’</w><divineName><w lemma=\"strong:H3068\">Éternel</w></divineName> et qu’<w>il</w>, "
     "(c’<w>est</w> quelqu’<w>un</w> L’<w>homme</w>",
     "l’Éternel et qu’il, (c’est quelqu’un L’homme"},
    {"a word ending in a quotation mark stays apart", "<w>dit’</w><w>et</w>", "dit’ et"},
    {"an empty Strong's element before a comma", "<w>spacieux</w><w lemma=\"strong:H8033\"> </w>, et",
     "spacieux, et"},
    {"an empty Strong's element before a hyphen", "<w>Garde</w><w lemma=\"strong:H6435\"> </w>-toi, <w>puis</w> -<w>je</w>",
     "Garde-toi, puis -je"},
    {"an empty Strong's element between words", "<w>où</w><w lemma=\"strong:H8033\"> </w> <w>rien</w>",
     "où rien"},
    {"an elided word, an empty element, a note, then the word",
     "j’<w lemma=\"strong:H7069\"> </w><note>n</note><w>achèterai</w>", "j’achèterai"},
    {"Darby's signs", "<w>✶Dieu</w> et ✝Seigneur", "*Dieu et +Seigneur"},
    {"a paragraph mark touches the first word across a note or an empty element",
     "*<note n=\"b\">à partir du v. 10</note>Une ***<w lemma=\"strong:H1961\"> </w>Et", "*Une *** Et"},
    {"a paragraph mark with a blank of its own keeps it", "*<note>n</note> <w>Bienheureux</w>", "* Bienheureux"},
    {"the text of a heading block stays, its title goes",
     "<div type=\"x-milestone\" subType=\"x-preverse\" sID=\"pv541\"/><title type=\"x-s\">Description de la "
     "vie.</title> <div sID=\"gen735\" type=\"x-p\"/> Requête de Moïse, homme de Dieu. <div type=\"x-milestone\" "
     "subType=\"x-preverse\" eID=\"pv541\"/>Seigneur !",
     "Requête de Moïse, homme de Dieu. Seigneur !"},
    {"a C1 control is the Windows-1252 character", "Jésus\u0096Christ, \u0093oui\u0094\u0085", "Jésus–Christ, “oui”…"},
    {"an introduction is not the text", "<div type=\"introduction\"><p>Intro</p></div>Texte", "Texte"},
    // A backtick between two letters is an apostrophe (Crampon); elsewhere it stays.
    {"a backtick between letters", "qu`il dit: l`Éternel", "qu'il dit: l'Éternel"},
    {"a backtick elsewhere", "`cité` et a `b", "`cité` et a `b"},
};

// EXPECT lets the loop go on past a failed row, so one run reports every broken case with its
// label and input.
TEST(OsisText, GivesTheReadersText) {
    for (const Case& c : kCases) EXPECT_EQ(osisToText(c.osis), c.text) << c.what << ": " << c.osis;
}

// No markup here. In the first input the tab becomes a blank, the soft hyphen vanishes and closes
// "commencement" up, the pilcrow goes, and the blanks around it fold with CR LF into one; the
// blanks at the ends are dropped.
TEST(OsisText, TidiesRenderedText) {
    EXPECT_EQ(tidyText("  Au\tcommen\u00ADcement ¶\r\n Dieu  "), "Au commencement Dieu");
    EXPECT_EQ(tidyText(""), "");
}

TEST(OsisText, ConvertsToCp437CountingWhatHasNoStandIn) {
    // Set to zero once and handed to both calls: toCp437Text adds to the counter and does not
    // reset it, so a caller can total the losses of many texts.
    std::size_t replaced = 0;
    // é and ç have bytes; œ, ’ and À have stand-ins; Hebrew and U+FFFD have neither.
    EXPECT_EQ(toCp437Text("\u00E9\u00E7 \u0153 l\u2019\u00C0 \u05D0\uFFFD", replaced), "\x82\x87 oe l'A ??");
    EXPECT_EQ(replaced, 2u);
    // 0xFF cannot occur in UTF-8, yet it gives one '?' and counts as a loss like the others, which
    // moves the total from 2 to 3.
    EXPECT_EQ(toCp437Text("\xFF", replaced), "?");
    EXPECT_EQ(replaced, 3u);
}

}  // namespace
}  // namespace lumavers::import

namespace lumavers::import {
namespace {

// Milestone verses end at their eID: what stands between two verses is no
// verse's; a psalm's title opens its first verse, canonical or not.
TEST(OsisText, MilestonesEndAtTheirEndAndPsalmTitlesOpenTheirVerse) {
    // Adjacent literals join with nothing between them, so the blank at the end of a piece belongs
    // to the document: without the one after "chapter", the element's name and its attribute would
    // run together.
    const std::string osis =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><osis><osisText><div type=\"book\" osisID=\"Ps\"><chapter "
        "osisID=\"Ps.3\"><title type=\"psalm\">Psaume de David.</title><verse sID=\"Ps.3.1\" osisID=\"Ps.3.1\"/>Ô "
        "Éternel!<verse eID=\"Ps.3.1\"/> Entre deux versets. <verse sID=\"Ps.3.2\" osisID=\"Ps.3.2\"/>Beaucoup "
        "disent.<verse eID=\"Ps.3.2\"/></chapter></div></osisText></osis>";
    Bible bible;
    std::string format;
    // The result is an error message, empty on success. ASSERT ends the test here, as the checks
    // below mean nothing on a Bible that was not read.
    ASSERT_EQ(readXmlBible(osis, bible, format), "");
    // Books are counted from 0, Genesis being 0, so the Psalms, the 19th, are at 18.
    const std::vector<Verse>& psalm = bible.books[18];
    // The document has only chapter 3, and the list holds just its two verses: no filler for
    // chapters 1 and 2, and no entry for the sentence between the verses. ASSERT guards the two
    // indexes that follow.
    ASSERT_EQ(psalm.size(), 2u);
    // The title stands in the chapter, before the verse milestone, and must still reach verse 1,
    // joined to its text by one blank.
    EXPECT_EQ(psalm[0].text, "Psaume de David. Ô Éternel!");
    EXPECT_EQ(psalm[1].text, "Beaucoup disent.");
}

}  // namespace
}  // namespace lumavers::import
