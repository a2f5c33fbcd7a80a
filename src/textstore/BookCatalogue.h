// The fixed, ordered list of the 66 book abbreviations, then the scope words
// "bi", "at", "nt" and the end marker "eof", with one shared read position.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace lumavers {

class BookCatalogue {
public:
    static constexpr std::size_t kBooks = 66;
    static const std::array<std::string_view, 70> kItems;

    // The cursor goes to the first item, "ge".
    void restart() { cursor_ = 0; }
    // The item under the cursor; the cursor moves on. After the end marker it
    // keeps returning the end marker.
    std::string_view nextItem();
    // Walks from the first item: true when an item equals text before "eof".
    bool contains(std::string_view text);

private:
    std::size_t cursor_ = 0;
};

}  // namespace lumavers
