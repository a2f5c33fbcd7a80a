// USFM, the format in which most open Bibles are published (one file per
// book, each starting with \id and its book code), read into a Bible.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "import/Bible.h"

namespace lumavers::import {

// Whether text looks like USFM: its first marker, after a byte order mark and
// blanks, is \id.
bool isUsfm(std::string_view text);

struct UsfmBook {
    std::string code;    // the \id code, upper case (GEN, TOB, FRT…)
    std::string idText;  // the rest of the \id line, folded
};

// Adds the verses of the books of text (one or more \id) to bible, and appends
// each book met to books. Verse text comes from \v (a range \v 1-2 under its
// first number); paragraph and poetry markers are white space; character
// styles keep their words and drop their attributes (\w word|strong="…"\w*);
// notes, cross references, headings, introductions, remarks, figures and
// alternate numbers are dropped; a psalm title (\d) starts its psalm's first
// verse. Books beyond the 66 that hold verses are named in bible.extra. One
// pass, linear in the size of text.
void readUsfm(std::string_view text, Bible& bible, std::vector<UsfmBook>& books);

// The UTF-8 text of a source a block at a time, an empty block at its end.
using UsfmBlocks = std::function<std::string_view()>;

// The same, the text handed over in blocks: what is held is a block or two
// (more only for a single number or marker longer than that), whatever the
// size of the source. A block may end anywhere, inside a character too.
void readUsfm(const UsfmBlocks& next, Bible& bible, std::vector<UsfmBook>& books);

}  // namespace lumavers::import
