#include "import/OsisText.h"

#include <cstdint>
#include <vector>

#include "console/Cp437.h"
#include "import/PlainText.h"

namespace lumavers::import {

namespace {

struct NamedEntity {
    std::string_view name;
    char32_t character;
};
constexpr NamedEntity kEntities[] = {
    {"amp", '&'},        {"lt", '<'},         {"gt", '>'},          {"quot", '"'},      {"apos", '\''},
    {"nbsp", 0x00A0},    {"shy", 0x00AD},     {"ndash", 0x2013},    {"mdash", 0x2014},  {"lsquo", 0x2018},
    {"rsquo", 0x2019},   {"ldquo", 0x201C},   {"rdquo", 0x201D},    {"laquo", 0x00AB},  {"raquo", 0x00BB},
    {"hellip", 0x2026},  {"para", 0x00B6},    {"zwj", 0x200D},      {"zwnj", 0x200C},
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#x2019" or "#8217" (without & and ;): the character, or -1.
long numericEntity(std::string_view body) {
    if (body.size() < 2 || body[0] != '#') return -1;
    const bool hex = body[1] == 'x' || body[1] == 'X';
    std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 8) return -1;
    long value = 0;
    for (const char d : digits) {
        const int v = hex ? hexValue(d) : (isDigit(d) ? d - '0' : -1);
        if (v < 0) return -1;
        value = value * (hex ? 16 : 10) + v;
    }
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kBadCharacter;
    return value;
}

// The entity at text[i] (text[i] is '&'): its character, and i moved past it;
// -1 when it is no entity we know, i unchanged. osis2mod writes numeric
// entities as "&amp;##x2019;": that form counts as the numeric one.
long readEntity(std::string_view text, std::size_t& i) {
    const std::size_t semicolon = text.find(';', i + 1);
    if (semicolon == std::string_view::npos || semicolon - i > 12) return -1;
    const std::string_view body = text.substr(i + 1, semicolon - i - 1);
    if (body == "amp" && semicolon + 1 < text.size() && text[semicolon + 1] == '#') {
        const std::size_t end = text.find(';', semicolon + 1);
        if (end != std::string_view::npos && end - semicolon <= 12) {
            std::string_view mangled = text.substr(semicolon + 1, end - semicolon - 1);
            if (mangled.starts_with("##")) mangled.remove_prefix(1);
            const long value = numericEntity(mangled);
            if (value >= 0) {
                i = end + 1;
                return value;
            }
        }
    }
    long value = numericEntity(body);
    if (value < 0) {
        for (const auto& e : kEntities) {
            if (e.name == body) value = static_cast<long>(e.character);
        }
    }
    if (value >= 0) i = semicolon + 1;
    return value;
}

bool isNameChar(char c) {
    return c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '/' && c != '>' && c != '=';
}

// One tag: <name a="v">, </name> or <name a="v"/>.
struct Tag {
    std::string_view name;
    std::string_view attributes;
    bool closing = false;
    bool empty = false;  // <name/>: a milestone

    // The value of an attribute, empty when absent.
    std::string_view attribute(std::string_view wanted) const {
        std::size_t i = 0;
        const std::string_view a = attributes;
        while (i < a.size()) {
            while (i < a.size() && !isNameChar(a[i])) ++i;
            const std::size_t start = i;
            while (i < a.size() && isNameChar(a[i])) ++i;
            const std::string_view key = a.substr(start, i - start);
            while (i < a.size() && (a[i] == ' ' || a[i] == '\t' || a[i] == '\n' || a[i] == '\r')) ++i;
            if (i >= a.size() || a[i] != '=') continue;
            ++i;
            while (i < a.size() && (a[i] == ' ' || a[i] == '\t' || a[i] == '\n' || a[i] == '\r')) ++i;
            if (i >= a.size()) break;
            std::string_view value;
            if (a[i] == '"' || a[i] == '\'') {
                const std::size_t end = a.find(a[i], i + 1);
                const std::size_t stop = end == std::string_view::npos ? a.size() : end;
                value = a.substr(i + 1, stop - i - 1);
                i = stop + 1;
            } else {
                const std::size_t start2 = i;
                while (i < a.size() && isNameChar(a[i])) ++i;
                value = a.substr(start2, i - start2);
            }
            if (key == wanted) return value;
        }
        return {};
    }
};

Tag parseTag(std::string_view inside) {
    Tag tag;
    if (!inside.empty() && inside.back() == '/') {
        tag.empty = true;
        inside.remove_suffix(1);
    }
    if (!inside.empty() && inside.front() == '/') {
        tag.closing = true;
        inside.remove_prefix(1);
    }
    std::size_t i = 0;
    while (i < inside.size() && isNameChar(inside[i])) ++i;
    tag.name = inside.substr(0, i);
    // A namespace prefix (osis:note) does not change the element.
    if (const std::size_t colon = tag.name.find(':'); colon != std::string_view::npos) {
        tag.name.remove_prefix(colon + 1);
    }
    tag.attributes = inside.substr(i);
    return tag;
}

// Elements whose content the reader does not see.
bool isHiddenElement(std::string_view name) {
    return name == "note" || name == "rdg" || name == "speaker" || name == "figure" || name == "header" ||
           name == "head" || name == "catchWord" || name == "rdgGroup" || name == "index";
}

// Elements that stand between two words even with no blank around them.
bool isBlockElement(std::string_view name) {
    return name == "p" || name == "l" || name == "lg" || name == "lb" || name == "div" || name == "list" ||
           name == "item" || name == "table" || name == "row" || name == "cell" || name == "chapter" ||
           name == "verse" || name == "milestone" || name == "br" || name == "cb";
}

// Elements that each hold words of the text: where one ends and the next
// begins with nothing between, two words meet (the Reina-Valera writes
// "siendo</transChange><w>Sadoc").
bool isWordElement(std::string_view name) { return name == "w" || name == "transChange"; }

// A pronoun that a translator added to the verb before it, which Spanish
// writes joined to it (sáca<transChange>lo</transChange>: "sácalo").
bool isEnclitic(std::string_view text) {
    for (const std::string_view pronoun : {"lo", "la", "le", "los", "las", "les", "nos", "os", "me", "te", "se"}) {
        if (text == pronoun) return true;
    }
    return false;
}

bool isPreverse(const Tag& tag) {
    return tag.attribute("subType") == "x-preverse" || tag.attribute("type") == "x-preverse";
}

bool isCanonicalTitle(const Tag& tag) {
    return tag.attribute("canonical") == "true" || tag.attribute("type") == "psalm";
}

enum class Kind : std::uint8_t { Plain, Hidden, Canonical, Preverse };

struct Open {
    std::string_view name;
    Kind kind;
};

// The markup walk: which text is seen, and where words are separated.
class Converter {
public:
    std::string run(std::string_view osis) {
        std::size_t i = 0;
        while (i < osis.size()) {
            const char c = osis[i];
            if (c == '<') {
                if (osis.substr(i, 4) == "<!--") {
                    const std::size_t end = osis.find("-->", i + 4);
                    i = end == std::string_view::npos ? osis.size() : end + 3;
                    continue;
                }
                const std::size_t end = osis.find('>', i + 1);
                if (end != std::string_view::npos) {
                    const std::string_view inside = osis.substr(i + 1, end - i - 1);
                    i = end + 1;
                    if (!inside.empty() && inside.front() != '?' && inside.front() != '!') {
                        const std::string_view after = osis.substr(i);
                        tag(parseTag(inside), after.substr(0, after.find('<')));
                    }
                    continue;
                }
                // A '<' that opens no tag is text.
            }
            if (c == '&') {
                const long value = readEntity(osis, i);
                if (value >= 0) {
                    character(static_cast<char32_t>(value));
                    continue;
                }
            }
            if (c == '\\' && skipUsfmMarker(osis, i)) continue;
            character(nextCharacter(osis, i));
        }
        return out_.take();
    }

private:
    // Hidden content stays hidden; the heading block before a verse shows only
    // its canonical title.
    bool visible() const {
        return hidden_ == 0 && ((preverse_.empty() && preverseOpen_ == 0) || canonical_ > 0);
    }

    void character(char32_t c) {
        wordEnded_ = false;
        if (visible()) out_.add(c);
    }

    // A USFM character marker left in the text ("\nd LORD\nd*"): dropped, with
    // the blank that ends an opening marker.
    static bool skipUsfmMarker(std::string_view text, std::size_t& i) {
        std::size_t j = i + 1;
        if (j < text.size() && text[j] == '+') ++j;  // a marker nested in another
        const std::size_t letters = j;
        while (j < text.size() && text[j] >= 'a' && text[j] <= 'z') ++j;
        if (j == letters) return false;
        while (j < text.size() && isDigit(text[j])) ++j;
        if (j < text.size() && text[j] == '*') {
            ++j;
        } else if (j < text.size() && text[j] == ' ') {
            ++j;
        } else if (j < text.size()) {
            return false;
        }
        i = j;
        return true;
    }

    // t, and the text that follows it up to the next tag.
    void tag(const Tag& t, std::string_view textAfter) {
        if (t.empty) {
            milestone(t);
            return;
        }
        if (t.closing) {
            close(t.name);
            if (isWordElement(t.name)) wordEnded_ = true;
            return;
        }
        if (wordEnded_ && isWordElement(t.name) && !(t.name == "transChange" && isEnclitic(textAfter))) {
            out_.markBreak();
        }
        Kind kind = Kind::Plain;
        if (t.name == "title") {
            kind = isCanonicalTitle(t) ? Kind::Canonical : Kind::Hidden;
        } else if (isHiddenElement(t.name)) {
            kind = Kind::Hidden;
        } else if (t.name == "div" && isPreverse(t)) {
            kind = Kind::Preverse;
        }
        if (kind != Kind::Plain || isBlockElement(t.name)) out_.markBreak();
        enter(kind);
        open_.push_back({t.name, kind});
    }

    void milestone(const Tag& t) {
        if (isPreverse(t)) {
            const std::string_view start = t.attribute("sID");
            const std::string_view end = t.attribute("eID");
            if (!start.empty()) {
                preverse_.emplace_back(start);
            } else if (!end.empty()) {
                for (auto it = preverse_.begin(); it != preverse_.end(); ++it) {
                    if (*it == end) {
                        preverse_.erase(it);
                        break;
                    }
                }
            }
        }
        if (isBlockElement(t.name) || t.name == "title" || isHiddenElement(t.name)) out_.markBreak();
    }

    void close(std::string_view name) {
        bool known = false;
        for (const auto& o : open_) known = known || o.name == name;
        if (!known) return;
        while (!open_.empty()) {
            const Open o = open_.back();
            open_.pop_back();
            leave(o.kind);
            if (o.kind != Kind::Plain || isBlockElement(o.name)) out_.markBreak();
            if (o.name == name) break;
        }
    }

    void enter(Kind kind) {
        if (kind == Kind::Hidden) ++hidden_;
        if (kind == Kind::Canonical) ++canonical_;
        if (kind == Kind::Preverse) ++preverseOpen_;
    }
    void leave(Kind kind) {
        if (kind == Kind::Hidden) --hidden_;
        if (kind == Kind::Canonical) --canonical_;
        if (kind == Kind::Preverse) --preverseOpen_;
    }

    PlainText out_;
    std::vector<Open> open_;
    std::vector<std::string> preverse_;  // the x-preverse milestones open
    int hidden_ = 0;
    int canonical_ = 0;
    int preverseOpen_ = 0;
    bool wordEnded_ = false;  // a word element closed, no text since
};

}  // namespace

std::string osisToText(std::string_view osis) { return Converter().run(osis); }

std::string tidyText(std::string_view text) {
    PlainText out;
    for (std::size_t i = 0; i < text.size();) out.add(nextCharacter(text, i));
    return out.take();
}

std::string toCp437Text(std::string_view utf8, std::size_t& replaced) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = nextCharacter(utf8, i);
        if (!appendCp437(out, c)) {
            out += '?';
            ++replaced;
        }
    }
    return out;
}

}  // namespace lumavers::import
