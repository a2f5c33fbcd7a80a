// The keys the whole-window views share, read as a pager reads them.
#pragma once

#include <string_view>

namespace lumavers {

enum class PagerKey {
    Other,     // none of these: the view's own, or nothing
    Back,      // q, Q, Esc
    Down,      // Down, j
    Up,        // Up, k
    PageDown,  // Space, PageDown
    PageUp,    // b, B, PageUp
    Top,       // Home, g
    Bottom,    // End, G
    Left,      // Left
    Right,     // Right
};

PagerKey pagerKey(std::string_view key);

}  // namespace lumavers
