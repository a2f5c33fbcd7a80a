// Verse lines of any bytes, as the notebook writer reads them back from a
// scratch file, wrapped into one batch: no written line is longer than 79
// characters, every byte of the text comes out in order, and the batch ends
// with its empty line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "notebook/NotebookText.h"

using namespace lumavers;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // Lines as the writer has them: read without their line end, trailing
    // spaces removed, each put back with CR LF; the end line stops the reading.
    std::string resultBuffer, text;
    std::vector<std::size_t> lineEnds;  // where each line ends in the text
    while (!input.empty()) {
        const std::size_t lf = input.find('\n');
        std::string line(input.substr(0, lf));
        input = lf == std::string_view::npos ? std::string_view{} : input.substr(lf + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line.erase(line.find_last_not_of(' ') == std::string::npos ? 0 : line.find_last_not_of(' ') + 1);
        if (line == "eof") break;
        resultBuffer += line + "\r\n";
        text += line;
        lineEnds.push_back(text.size());
    }
    if (resultBuffer.empty()) return 0;  // the writer writes no batch

    std::string wrapped;
    wrapBatch(resultBuffer, wrapped);
    require(resultBuffer.empty(), "the batch is used up");

    std::string joined;
    std::vector<std::size_t> writtenEnds;
    std::string last;
    for (std::size_t from = 0; from < wrapped.size();) {
        const std::size_t end = wrapped.find("\r\n", from);
        require(end != std::string::npos, "every written line ends with CR LF");
        last = wrapped.substr(from, end - from);
        require(last.size() <= 79, "no written line is longer than 79 characters");
        joined += last;
        writtenEnds.push_back(joined.size());
        from = end + 2;
    }
    require(joined == text, "every byte of the text is written, in order");
    std::size_t w = 0;
    for (const std::size_t end : lineEnds) {
        while (w < writtenEnds.size() && writtenEnds[w] < end) ++w;
        require(w < writtenEnds.size() && writtenEnds[w] == end, "a line of the text ends a written line");
        ++w;
    }
    require(last.empty(), "the batch ends with an empty line");
    return 0;
}
