/*
 * Turns a key string into a pager command by its length: two characters opening with kExtended are
 * looked up by scan code, one character by its own value. Any other string, an empty one included,
 * is Other, which leaves the caller to compare the key itself.
 */
#include "reading/PagerKeys.h"

#include "console/Keys.h"

namespace lumavers {

PagerKey pagerKey(std::string_view key) {
    if (key.size() == 2 && key[0] == kExtended) {
        switch (key[1]) {
        case kScanDown: return PagerKey::Down;
        case kScanUp: return PagerKey::Up;
        case kScanPageDown: return PagerKey::PageDown;
        case kScanPageUp: return PagerKey::PageUp;
        case kScanHome: return PagerKey::Top;
        case kScanEnd: return PagerKey::Bottom;
        case kScanLeft: return PagerKey::Left;
        case kScanRight: return PagerKey::Right;
        default: return PagerKey::Other;
        }
    }
    if (key.size() != 1) return PagerKey::Other;
    switch (key[0]) {
    case 'q':
    case 'Q':
    case kEsc[0]: return PagerKey::Back;
    case 'j': return PagerKey::Down;
    case 'k': return PagerKey::Up;
    case ' ': return PagerKey::PageDown;
    case 'b':
    case 'B': return PagerKey::PageUp;
    // g and G go to opposite ends, so the key cannot be folded to one case first.
    case 'g': return PagerKey::Top;
    case 'G': return PagerKey::Bottom;
    default: return PagerKey::Other;
    }
}

}  // namespace lumavers
