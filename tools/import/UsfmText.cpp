#include "import/UsfmText.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "import/PlainText.h"
#include "text/Cp437.h"
#include "textstore/BookCatalogue.h"

namespace lumavers::import {

namespace {

bool contains(std::initializer_list<std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A marker's name without its trailing number: "q2" is "q", "toc1" is "toc".
std::string_view stem(std::string_view name) {
    while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.remove_suffix(1);
    return name;
}

enum class Marker : std::uint8_t {
    Verse,        // \v
    Chapter,      // \c
    Book,         // \id
    Paragraph,    // a paragraph of the text: white space
    Title,        // \d, a psalm's title: scripture
    Dropped,      // a paragraph the reader does not see: headings, introductions…
    DroppedSpan,  // a character span not seen, up to its closing marker: notes…
    Style,        // a character style: its words are kept
    Word,         // \w: a word of its own, attributes dropped
    Other,        // unknown: its text is kept
};

Marker kindOf(std::string_view name) {
    if (name == "v") return Marker::Verse;
    if (name == "c") return Marker::Chapter;
    if (name == "id") return Marker::Book;
    if (name == "d") return Marker::Title;
    const std::string_view s = stem(name);
    if (contains({"p", "m", "po", "pr", "cls", "pmo", "pm", "pmc", "pmr", "pi", "mi", "nb", "pc", "ph", "li",
                  "lh", "lf", "lim", "q", "qr", "qc", "qm", "qd", "b", "tr", "th", "thr", "tc", "tcr", "thc", "tcc",
                  "pb"},
                 s)) {
        return Marker::Paragraph;
    }
    if (contains({"f", "fe", "ef", "x", "ex", "fig", "rq", "va", "vp", "ca", "cat", "fm", "pro", "ior", "iqt", "fv",
                  "efm"},
                 s)) {
        return Marker::DroppedSpan;
    }
    if (s == "w" || s == "wg" || s == "wh" || s == "wa") return Marker::Word;
    if (contains({"add", "bk", "dc", "k", "nd", "ord", "pn", "png", "addpn", "qt", "sig", "sls", "tl", "wj", "em",
                  "bd", "it", "bdit", "no", "sc", "sup", "rb", "ndx", "jmp", "lik", "liv", "litl", "qac", "qs",
                  // A reference named in the text itself (inside a note, the
                  // note is dropped whole).
                  "xt"},
                 s)) {
        return Marker::Style;
    }
    if (contains({"ide", "usfm", "sts", "rem", "h", "toc", "toca", "mt", "mte", "ms", "mr", "s", "sr", "r", "sp",
                  "sd", "cl", "cd", "cp", "qa", "lit", "periph", "restore", "imt", "imte", "is", "ip", "ipi",
                  "im", "imi", "ipq", "imq", "ipr", "iq", "ib", "ili", "iot", "io", "iex", "ie"},
                 s)) {
        return Marker::Dropped;
    }
    return Marker::Other;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

class Reader {
public:
    Reader(const UsfmBlocks& next, Bible& bible, std::vector<UsfmBook>& books)
        : next_(next), bible_(bible), books_(books) {}

    void run() {
        if (has(2) && std::string_view(text_).starts_with("\xEF\xBB\xBF")) i_ = 3;
        while (has(i_)) {
            // What is read is let go: the text held is a block or two,
            // whatever the size of the source.
            if (i_ >= kKept && i_ * 2 >= text_.size()) {
                text_.erase(0, i_);
                i_ = 0;
            }
            const char c = text_[i_];
            if (c == '\\') {
                marker();
                continue;
            }
            if (skipping_ || sidebar_) {
                ++i_;
                continue;
            }
            if (attributes_) {
                // Attributes (|strong="…") last up to the next marker.
                ++i_;
                continue;
            }
            if (c == '|' && spans_ > 0) {
                attributes_ = true;
                ++i_;
                continue;
            }
            if (c == '~') {
                character(0x00A0);
                ++i_;
                continue;
            }
            if (c == '/' && has(i_ + 1) && text_[i_ + 1] == '/') {
                // An optional line break of poetry.
                target().markBreak();
                i_ += 2;
                continue;
            }
            // A character that a block's end cuts is read whole.
            if (static_cast<unsigned char>(c) >= 0x80) has(i_ + 3);
            character(nextCharacter(text_, i_));
        }
        endBook();
    }

private:
    static constexpr std::size_t kKept = 1 << 16;

    // Whether the text has a byte at k, reading blocks up to it. The blocks
    // are added at the end of text_, which may move: no view into it is held
    // across a call.
    bool has(std::size_t k) {
        while (k >= text_.size()) {
            if (ended_) return false;
            const std::string_view block = next_();
            if (block.empty()) {
                ended_ = true;
                return false;
            }
            text_.append(block);
        }
        return true;
    }

    PlainText& target() { return paragraph_ == Marker::Title ? title_ : verse_; }

    void character(char32_t c) {
        wordEnded_ = false;
        if (paragraph_ == Marker::Book) {
            idText_.add(c);
        } else if (paragraph_ == Marker::Title) {
            title_.add(c);
        } else if (paragraph_ != Marker::Dropped && verseOpen_) {
            verse_.add(c);
        }
    }

    // The marker at text_[i_] ('\\'), with the blank that ends it.
    void marker() {
        std::size_t j = i_ + 1;
        if (has(j) && text_[j] == '+') ++j;  // a style nested in another
        const std::size_t start = j;
        while (has(j) && ((text_[j] >= 'a' && text_[j] <= 'z') || isDigit(text_[j]) || text_[j] == '-')) {
            ++j;
        }
        const std::string name = text_.substr(start, j - start);
        const bool closing = has(j) && text_[j] == '*';
        if (closing) {
            ++j;
        } else if (has(j) && isBlank(text_[j])) {
            ++j;
        }
        i_ = j;
        attributes_ = false;
        if (name.empty()) return;  // a lone backslash, or the \* that ends a milestone
        if (name.ends_with("-s") || name.ends_with("-e")) {
            // A milestone (\qt-s |sid="…"\*, \zaln-e\*): its attributes are
            // not text.
            attributes_ = true;
            return;
        }
        // A sidebar (\esb … \esbe) is study matter, paragraphs and all.
        if (name == "esb" || name == "esbe") {
            sidebar_ = name == "esb" && !closing;
            return;
        }
        const Marker kind = kindOf(name);
        if (sidebar_) {
            // One never ended ends with the verse, chapter or book after it.
            if (kind != Marker::Verse && kind != Marker::Chapter && kind != Marker::Book) return;
            sidebar_ = false;
        }
        if (skipping_) {
            // Inside a note: only its end, or what ends a paragraph, counts.
            if (closing && name == skipped_) {
                skipping_ = false;
                target().markBreak();
                return;
            }
            if (kind != Marker::Verse && kind != Marker::Chapter && kind != Marker::Book &&
                kind != Marker::Paragraph && kind != Marker::Title && kind != Marker::Dropped) {
                return;
            }
            skipping_ = false;
        }
        if (closing) {
            if (kind == Marker::Style || kind == Marker::Word || kind == Marker::Other) {
                if (spans_ > 0) --spans_;
                if (kind == Marker::Word) wordEnded_ = true;
            }
            return;
        }
        switch (kind) {
            case Marker::Verse: return startVerse();
            case Marker::Chapter: return startChapter();
            case Marker::Book: return startBook();
            case Marker::Paragraph:
            case Marker::Dropped:
            case Marker::Title:
                spans_ = 0;
                paragraph_ = kind;
                target().markBreak();
                // A title after the psalm's first verse began (Habakkuk's
                // closing line) belongs to that verse.
                if (kind == Marker::Title && verseOpen_) paragraph_ = Marker::Paragraph;
                return;
            case Marker::DroppedSpan:
                skipping_ = true;
                skipped_ = name;
                return;
            case Marker::Word:
                if (wordEnded_) target().markBreak();
                ++spans_;
                return;
            case Marker::Style:
            case Marker::Other:
                ++spans_;
                return;
        }
    }

    // The number after \v or \c and the blank after it. The token ends at a
    // blank, a marker or a ~ (a no-break space before the first word).
    // Usable: 1 to 3 digits and not 0, then perhaps a part letter (1a) or a
    // range (1-3, in last). Else none, and token holds what the source wrote.
    std::optional<int> number(int* last = nullptr, bool* part = nullptr) {
        while (has(i_) && isBlank(text_[i_])) ++i_;
        const std::size_t start = i_;
        while (has(i_) && !isBlank(text_[i_]) && text_[i_] != '\\' && text_[i_] != '~') ++i_;
        token_.assign(text_, start, i_ - start);
        if (has(i_) && isBlank(text_[i_])) ++i_;
        const auto read = [](std::string_view digits, std::size_t& k) -> std::optional<int> {
            const std::size_t from = k;
            int n = 0;
            while (k < digits.size() && isDigit(digits[k])) {
                if (k - from < 4) n = n * 10 + (digits[k] - '0');
                ++k;
            }
            if (k == from || k - from > 3 || n == 0) return std::nullopt;
            return n;
        };
        std::size_t k = 0;
        const std::optional<int> first = read(token_, k);
        if (!first) return std::nullopt;
        if (part != nullptr) *part = k < token_.size() && token_[k] >= 'a' && token_[k] <= 'z';
        if (last != nullptr) {
            *last = *first;
            if (k + 1 < token_.size() && token_[k] == '-') {
                ++k;
                if (const std::optional<int> end = read(token_, k)) *last = std::max(*first, *end);
            }
        }
        return first;
    }

    void startVerse() {
        int last = 0;
        bool part = false;
        const std::optional<int> n = number(&last, &part);
        if (paragraph_ == Marker::Dropped || paragraph_ == Marker::Book || paragraph_ == Marker::Title) {
            paragraph_ = Marker::Paragraph;
        }
        spans_ = 0;
        if (!n || chapter_ <= 0) {
            // A number no verse can have (0, not a number, a huge one, or
            // before any chapter): the text is kept, joined to a verse beside
            // it, and the verse named.
            endVerse();
            if (book_ && ++bible_.misnumbered <= Bible::kNamed) {
                bible_.misnumberedFirst.push_back(std::string(BookCatalogue::kItems[*book_]) + " " + chapterName_ +
                                                  "." + shortened(token_));
            }
            verseOpen_ = true;
            stray_ = true;
            verseNumber_ = 0;
            linked_ = 0;
            return;
        }
        if (verseOpen_ && *n == verseNumber_ && part) return;  // \v 1a then \v 1b: one verse
        endVerse();
        verseOpen_ = true;
        stray_ = false;
        verseNumber_ = *n;
        part_ = part;
        linked_ = static_cast<std::size_t>(std::min(last - *n, 200));
        if (!pending_.empty()) {
            verse_.add(pending_);
            verse_.markBreak();
            pending_.clear();
        }
        if (!title_.empty()) {
            verse_.add(title_.take());
            verse_.markBreak();
        }
    }

    // What the source wrote for a number, cut for the summary.
    static std::string shortened(std::string_view token) {
        if (token.empty()) return "(rien)";
        std::size_t cut = 0;
        for (std::size_t k = 0; k < token.size() && cut < 12;) {
            nextCharacter(token, k);
            cut = k;
        }
        return std::string(token.substr(0, cut)) + (cut < token.size() ? "…" : "");
    }

    void startChapter() {
        endVerse();
        const std::optional<int> n = number();
        chapter_ = n.value_or(0);
        chapterName_ = n ? std::to_string(*n) : shortened(token_);
        title_.take();
        paragraph_ = Marker::Paragraph;
        spans_ = 0;
    }

    void startBook() {
        endBook();
        while (has(i_) && isBlank(text_[i_])) ++i_;
        const std::size_t start = i_;
        while (has(i_) && !isBlank(text_[i_]) && text_[i_] != '\\') ++i_;
        std::string code(text_.substr(start, std::min<std::size_t>(i_ - start, 8)));
        for (char& c : code) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        code_ = code;
        book_ = bookOfUsfmCode(code);
        inBook_ = true;
        extraHasText_ = false;
        paragraph_ = Marker::Book;
    }

    void endVerse() {
        if (paragraph_ == Marker::Book) paragraph_ = Marker::Dropped;
        if (!verseOpen_) return;
        verseOpen_ = false;
        std::string text = verse_.take();
        if (stray_) {
            stray_ = false;
            joinStray(std::move(text));
            return;
        }
        if (text.empty()) {
            ++bible_.empty;
            return;
        }
        bible_.linked += linked_;
        if (!book_) {
            extraHasText_ = true;
            return;
        }
        auto& verses = bible_.books[*book_];
        if (part_ && !verses.empty() && verses.back().chapter == chapter_ && verses.back().verse == verseNumber_) {
            verses.back().text += ' ';
            verses.back().text += text;
            return;
        }
        verses.push_back({chapter_, verseNumber_, std::move(text)});
    }

    // The text of a verse whose number is unusable: at the end of the verse
    // before it in its chapter, else at the start of the verse after it.
    void joinStray(std::string text) {
        if (text.empty() || !book_) return;
        auto& verses = bible_.books[*book_];
        if (pending_.empty() && chapter_ > 0 && !verses.empty() && verses.back().chapter == chapter_) {
            verses.back().text += ' ';
            verses.back().text += text;
            return;
        }
        if (!pending_.empty()) pending_ += ' ';
        pending_ += text;
    }

    void endBook() {
        endVerse();
        if (!pending_.empty() && book_ && !bible_.books[*book_].empty()) {
            // No verse after it in the book: the last verse takes it.
            bible_.books[*book_].back().text += ' ' + pending_;
        }
        pending_.clear();
        if (inBook_) {
            books_.push_back({code_, idText_.take()});
            if (!book_ && extraHasText_) bible_.extra.push_back(code_);
        }
        inBook_ = false;
        book_.reset();
        chapter_ = 0;
        chapterName_ = "?";
        title_.take();
        spans_ = 0;
        skipping_ = false;
        sidebar_ = false;
    }

    const UsfmBlocks& next_;
    Bible& bible_;
    std::vector<UsfmBook>& books_;
    std::string text_;  // the text read and not let go yet
    bool ended_ = false;
    std::size_t i_ = 0;

    bool inBook_ = false;
    std::optional<std::size_t> book_;
    std::string code_;
    bool extraHasText_ = false;
    int chapter_ = 0;
    bool verseOpen_ = false;
    int verseNumber_ = 0;
    bool part_ = false;   // the verse's number has a part letter (\v 1a)
    bool stray_ = false;  // the verse open has an unusable number
    std::size_t linked_ = 0;
    std::string token_;              // the last number as written
    std::string chapterName_ = "?";  // the chapter's number as written, for the summary
    std::string pending_;            // stray text for the next verse

    PlainText verse_;
    PlainText title_;
    PlainText idText_;
    Marker paragraph_ = Marker::Dropped;
    int spans_ = 0;            // character styles open
    bool attributes_ = false;  // after the | of a style, up to the next marker
    bool skipping_ = false;    // inside a note or another span not seen
    bool sidebar_ = false;     // inside \esb … \esbe
    std::string skipped_;
    bool wordEnded_ = false;  // a \w closed, no text since
};

}  // namespace

bool isUsfm(std::string_view text) {
    std::size_t i = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    return text.substr(i, 4) == "\\id " || text.substr(i, 4) == "\\id\t";
}

void readUsfm(const UsfmBlocks& next, Bible& bible, std::vector<UsfmBook>& books) {
    Reader(next, bible, books).run();
}

void readUsfm(std::string_view text, Bible& bible, std::vector<UsfmBook>& books) {
    bool given = false;
    readUsfm(
        [&]() -> std::string_view {
            if (given) return {};
            given = true;
            return text;
        },
        bible, books);
}

}  // namespace lumavers::import
