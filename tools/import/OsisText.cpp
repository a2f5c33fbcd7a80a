#include "import/OsisText.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "import/PlainText.h"
#include "text/Cp437.h"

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
    // Entities are short: the ';' is looked for only within 12 bytes.
    const std::size_t near = text.substr(i + 1, 12).find(';');
    if (near == std::string_view::npos) return -1;
    const std::size_t semicolon = i + 1 + near;
    const std::string_view body = text.substr(i + 1, semicolon - i - 1);
    if (body == "amp" && semicolon + 1 < text.size() && text[semicolon + 1] == '#') {
        const std::size_t nearEnd = text.substr(semicolon + 1, 12).find(';');
        const std::size_t end = nearEnd == std::string_view::npos ? nearEnd : semicolon + 1 + nearEnd;
        if (end != std::string_view::npos) {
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

bool isCanonicalTitle(const Tag& tag) {
    return tag.attribute("canonical") == "true" || tag.attribute("type") == "psalm";
}

// A division the reader does not see: a book's introduction.
bool isHiddenDivision(const Tag& tag) { return tag.name == "div" && tag.attribute("type") == "introduction"; }

enum class Kind : std::uint8_t { Plain, Hidden };

struct Open {
    std::string_view name;
    Kind kind;
};

// The markup walk: which text is seen, and where words are separated. One
// pass: each search ahead is bounded or remembered, so that no shape of input
// (a '<' that opens no tag, a '&' with no ';', closing tags of elements never
// opened) makes it read the text again.
class Converter {
public:
    std::string run(std::string_view osis) {
        std::size_t i = 0;
        std::size_t nextClose = 0;  // the first '>' at or after i+1, or npos
        bool closeSearched = false;
        while (i < osis.size()) {
            const char c = osis[i];
            if (c == '<') {
                if (osis.substr(i, 4) == "<!--") {
                    const std::size_t end = osis.find("-->", i + 4);
                    i = end == std::string_view::npos ? osis.size() : end + 3;
                    closeSearched = false;
                    continue;
                }
                if (!closeSearched || (nextClose != std::string_view::npos && nextClose <= i)) {
                    nextClose = osis.find('>', i + 1);
                    closeSearched = true;
                }
                const std::size_t end = nextClose;
                if (end != std::string_view::npos) {
                    const std::string_view inside = osis.substr(i + 1, end - i - 1);
                    i = end + 1;
                    if (!inside.empty() && inside.front() != '?' && inside.front() != '!') {
                        tag(parseTag(inside), osis.substr(i, 8));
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
            if (c == '\\' && skipUsfmMarker(osis, i)) {
                // An opening marker parts the word before it from its own
                // ("saisi.\line Alors"): the blank after it was the marker's.
                if (osis[i - 1] != '*' && hidden_ == 0) out_.markBreak();
                continue;
            }
            character(nextCharacter(osis, i));
        }
        return out_.take();
    }

private:
    void character(char32_t c) {
        wordEnded_ = false;
        if (hidden_ > 0) return;
        // A blank inside a word element is where two words meet, not a
        // blank of the text: none before the punctuation that follows an
        // empty Strong's element (<w lemma="…"> </w>, ).
        if (words_ > 0 && isSpace(c)) {
            out_.markBreak();
            return;
        }
        out_.add(c);
    }

    // A USFM character marker left in the text ("\nd LORD\nd*"), or an RTF
    // one ("\line"): dropped, with the blank that ends an opening marker.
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

    // t, and the first bytes of the text that follows it.
    void tag(const Tag& t, std::string_view textAfter) {
        if (t.empty) {
            if (isBlockElement(t.name) || t.name == "title" || isHiddenElement(t.name)) out_.markBreak();
            return;
        }
        if (t.closing) {
            close(t.name);
            if (isWordElement(t.name)) wordEnded_ = true;
            return;
        }
        if (wordEnded_ && isWordElement(t.name) &&
            !(t.name == "transChange" && isEnclitic(textAfter.substr(0, textAfter.find('<'))))) {
            out_.markBreak();
        }
        Kind kind = Kind::Plain;
        if (t.name == "title") {
            kind = isCanonicalTitle(t) ? Kind::Plain : Kind::Hidden;
        } else if (isHiddenElement(t.name) || isHiddenDivision(t)) {
            kind = Kind::Hidden;
        }
        if (kind != Kind::Plain || isBlockElement(t.name) || t.name == "title") out_.markBreak();
        if (kind == Kind::Hidden) ++hidden_;
        if (t.name == "w") ++words_;
        open_.push_back({t.name, kind});
        ++openNamed_[t.name];
    }

    void close(std::string_view name) {
        const auto named = openNamed_.find(name);
        if (named == openNamed_.end() || named->second == 0) return;
        while (!open_.empty()) {
            const Open o = open_.back();
            open_.pop_back();
            --openNamed_[o.name];
            if (o.kind == Kind::Hidden) --hidden_;
            if (o.name == "w") --words_;
            if (o.kind != Kind::Plain || isBlockElement(o.name) || o.name == "title") out_.markBreak();
            if (o.name == name) break;
        }
    }

    PlainText out_;
    std::vector<Open> open_;
    std::unordered_map<std::string_view, std::size_t> openNamed_;  // how many of open_ have each name
    int hidden_ = 0;
    int words_ = 0;            // word elements open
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
