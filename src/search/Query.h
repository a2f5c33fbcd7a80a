// A word search as the engine runs it: the terms a verse must all hold and
// the rule by which they meet the text. Built once, at the word prompt or
// from the command line, and handed whole to the line finder, the verse
// match and the highlight.
//
// A line typed without any of the signs " * ~ is a plain query: the text
// before the first comma and the text after it, each found anywhere in the
// verse text, blanks included, capitals A to Z ignored. A line with a sign is
// a signed query, any number of terms separated by commas (a comma inside
// quotes belongs to its phrase), each one of:
// - "foi": the whole word; "fils de l'homme": these whole words in this
//   order, with only what is no word between them;
// - aim* (alone, in quotes or not, bien-aim*, "bien-aim*"): a word that
//   begins so, the other words of the term whole;
// - ~aimer: every form of the word (FormTable.h);
// - any other text: found anywhere, as in a plain query.
// A word is a run of letters and digits (isWordByte). In a signed query the
// case of every letter is ignored (É meets é); accents count unless the
// accent-blind rule is on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "textstore/WordMatch.h"

namespace lumavers {

// One thing a verse must hold.
struct QueryTerm {
    enum class Kind {
        Substring,  // text anywhere in the verse text, blanks included
        Words,      // whole words in a row: a word, a phrase, word starts
        Forms,      // one of the words of forms
    };
    struct Word {
        std::string text;    // folded by the query's rule, never empty
        bool start = false;  // a word that begins with text (aim*)
    };
    Kind kind = Kind::Substring;
    std::string typed;        // the term as typed, only A to Z lowered (its quotes and signs taken off)
    std::string text;         // Substring: typed folded by the query's rule, never empty
    std::vector<Word> words;  // Words: the words in their order
    // Forms: the words of the text that are forms of typed, folded, sorted;
    // the word itself until the forms table (FormTable.h) gives the others.
    std::vector<std::string> forms;
};

struct Query {
    std::vector<QueryTerm> terms;  // at least one; a verse must hold every one
    // How a term meets the text: Default or AccentBlind for a plain query,
    // CaseBlind or AccentBlind for a signed one.
    WordMatch match = WordMatch::Default;
    bool signs = false;  // a signed query
    // The query as messages and the notebook show it: "(amour)", "(amour) et
    // (paix)"; for a signed query the line as typed, in brackets.
    std::string label;

    // Whether a term is the forms of a word.
    bool hasForms() const;
};

// Whether a lower-cased typed line is a signed query: it holds ", * or ~.
bool hasSigns(std::string_view line);

// The split of a plain query: the text before the first comma, the text
// after it (further commas included), and the label.
struct WordQuery {
    std::string word1;  // the text before the first comma
    std::string word2;  // the text after it, further commas included; "" for one word
    std::string label;  // "(word1)" or "(word1) et (word2)", as messages and the notebook show it
};

// Splits a lower-cased plain query line at its first comma. Spaces are kept:
// they are part of the words and must be matched as typed.
WordQuery splitQuery(std::string_view line);

// What parseQuery makes of a line.
struct ParsedQuery {
    std::optional<Query> query;  // nothing when the line is refused, or asks nothing
    // Why a signed line was refused (CP437), shown on one line; empty for a
    // plain line whose text before the first comma is empty (an empty word
    // would be found at every place of every line), which only prompts again.
    std::string refusal;
};

// The query of a lower-cased typed line (only A to Z lowered), its terms
// folded by the accent rule in force (the rule switched at the word prompt,
// or given on the command line). The terms of a signed query are taken with
// the blanks around them off; a quote left open closes at the end of the
// line; * makes a word start only right behind a word and before what is no
// word, ~ the forms of a word only before a bare word alone; a term without a
// letter or a digit ("", *, ~, nothing between two commas) refuses the line.
ParsedQuery parseQuery(std::string_view line, bool accentBlind);

// A plain query of the given words (lower-cased, none empty), all to be
// held, with the label splitQuery would give them.
Query queryOfWords(std::string_view word1, std::string_view word2 = {}, WordMatch match = WordMatch::Default);

// The line that tells a search found nothing: "Recherche terminée. Votre
// recherche (amour) ne se trouve pas dans (JN)." (CP437), label as the query
// has it, scope the book or scope word searched.
std::string notFoundLine(std::string_view label, std::string_view scope);

}  // namespace lumavers
