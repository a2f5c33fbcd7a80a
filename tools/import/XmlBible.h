// Whole-Bible XML files, OSIS (<osis>) and Zefania (<XMLBIBLE>), read in one
// streaming pass with expat.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "import/Bible.h"

namespace lumavers::import {

// Whether bytes start, after a byte order mark and blanks, with an XML
// declaration, a comment or an element.
bool looksLikeXml(std::string_view bytes);

// Reads an OSIS or Zefania document into bible (its title too) and names the
// format ("OSIS", "Zefania"). Returns an empty string, or what is wrong in
// French: not well-formed (with the line), another kind of XML.
[[nodiscard]] std::string readXmlBible(std::string_view bytes, Bible& bible, std::string& format);

// The same, the document given a block at a time by nextBlock (an empty
// block: the end): a file is read as it is parsed, and one that is neither
// OSIS nor Zefania is refused at its root element, whatever its size.
// nextBlock may fail: it then sets failure and returns an empty block, and
// the read ends with that failure.
[[nodiscard]] std::string readXmlBibleInBlocks(const std::function<std::string_view()>& nextBlock, Bible& bible,
                                               std::string& format, std::string& failure);

}  // namespace lumavers::import
