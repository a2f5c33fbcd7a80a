// The reading view: the chapter of a verse over the whole window, read and
// turned chapter by chapter, alone or beside the other version, in the
// terminal's own colours. The browses open it on the verse they show (key
// l), the list of found verses on the one chosen.
//
// Keys: Down, j or Enter a line on, Up or k a line back, Space or PageDown a
// page on, b or PageUp a page back, Home or g the top, End or G the bottom,
// n or Right the next chapter, p or Left the one before (on into the next
// book and back into the one before), c the other version beside (again:
// alone), a a line of the keys, q or Esc back.
#pragma once

#include "program/Program.h"
#include "search/ChapterText.h"
#include "search/Query.h"

namespace lumavers {

// Shows the chapter of `at` with that verse marked and in view, in the
// chosen version, until q or Esc; the books are read with reads of the
// view's own, so the book channel stays where a browse left it. Returns
// with the page still shown: the caller draws its screen again
// (Console::leavePage) or shows a page of its own. False, with nothing
// shown, when the chapter cannot be read.
// With a query, the words it finds stand out in every verse that holds it.
bool runReadingView(Program& program, const VersePlace& at, const Query* found = nullptr);

}  // namespace lumavers
