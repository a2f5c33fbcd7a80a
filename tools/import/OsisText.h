// The plain text of a verse as a reader of the printed Bible sees it, from the
// OSIS markup of a SWORD module. Needs no SWORD library: it works on the raw
// text alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumavers::import {

// The reader's text of one verse, in UTF-8: words, punctuation and canonical
// titles (a psalm's superscription starts its verse); no notes, cross
// references, section headings, variant readings or word attributes (Strong's
// numbers, morphology). Entities are decoded, divine names keep their case,
// pilcrows, soft hyphens and zero-width characters are dropped, and white space
// is folded to single blanks with none at either end. Two words that met only
// through markup (a note between them, a line break of poetry, two word
// elements that touch) stay two words; a pronoun added to its verb stays joined.
// Bytes that are not UTF-8 become U+FFFD.
std::string osisToText(std::string_view osis);

// Folds white space of plain (already rendered) text as osisToText does, and
// drops the same invisible characters. For modules without OSIS markup.
std::string tidyText(std::string_view text);

// text (UTF-8) as CP437 bytes: each character its byte, else its stand-in,
// else '?'. Adds the number of '?' written for a character without a byte or
// stand-in to replaced.
std::string toCp437Text(std::string_view utf8, std::size_t& replaced);

}  // namespace lumavers::import
