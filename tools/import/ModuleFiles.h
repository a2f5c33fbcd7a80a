// The data files of a SWORD Bible module checked before libsword reads them:
// libsword would wait for ever on a FIFO, and would allocate what a corrupt
// index says a verse or a block measures (up to 4 GB) before reading it.
// Needs no SWORD library: it reads the files' known layouts itself.
#pragma once

#include <string>
#include <string_view>

namespace lumavers::import {

// dataFolder: the module's folder (its .conf's DataPath made absolute);
// driver: its ModDrv (RawText, RawText4, zText, zText4; others are not
// looked into). Returns an empty string, or what is wrong in French: a file
// of the folder that is not a plain file, an index entry that goes beyond
// the data it indexes.
[[nodiscard]] std::string checkModuleFiles(const std::string& dataFolder, std::string_view driver);

}  // namespace lumavers::import
