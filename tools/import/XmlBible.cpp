#include "import/XmlBible.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>

#include "import/OsisText.h"
#include "import/PlainText.h"
#include "text/Cp437.h"

namespace lumavers::import {

namespace {

// An element's name without its namespace prefix: "osis:verse" is "verse".
std::string_view localName(const XML_Char* name) {
    std::string_view n(name);
    if (const std::size_t colon = n.rfind(':'); colon != std::string_view::npos) n.remove_prefix(colon + 1);
    return n;
}

std::string_view attribute(const XML_Char** attributes, std::string_view wanted) {
    for (std::size_t i = 0; attributes[i] != nullptr; i += 2) {
        if (localName(attributes[i]) == wanted) return attributes[i + 1];
    }
    return {};
}

// A chapter's or a verse's number as the USFM reader takes one: one to three
// digits, not 0, and at most a letter after them (16a, a part of verse 16);
// 0 for anything else (0, -1, 1e9, a word), a number no verse can have.
int verseNumberOf(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::size_t digits = 0;
    int n = 0;
    for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
        if (digits < 4) n = n * 10 + (text[digits] - '0');  // more digits refuse the number anyway
    }
    if (digits == 0 || digits > 3 || n == 0) return 0;
    const std::string_view rest = text.substr(digits);
    if (rest.empty() || (rest.size() == 1 && rest[0] >= 'a' && rest[0] <= 'z')) return n;
    return 0;
}

// The leading number of text (blanks before it allowed), or 0.
int leadingNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    (void)end;
    return ec == std::errc() && n > 0 ? n : 0;
}

// Where verses go: a book of the 66, or one beyond them named once in extra.
class VerseSink {
public:
    explicit VerseSink(Bible& bible) : bible_(bible) {}

    // Adds a verse of book (an index of the 66, or none for the book named
    // other); empty text counts as an empty verse. continues: the text goes
    // on the verse before, of the same number (an outer verse taken up after
    // an inner one); another verse of a number already given is written
    // again, as the source has it, and the summary names it. A chapter or a
    // verse numbered 0 (no number a verse can have, named as `number`) keeps
    // its text, at the end of the verse before it in its chapter, else at the
    // start of the next verse of the book, and is named.
    void add(std::optional<std::size_t> book, std::string_view other, int chapter, int verse, std::string text,
             std::size_t linked, bool continues = false, std::string_view number = {}) {
        if (text.empty()) {
            ++bible_.empty;
            return;
        }
        if (!book) {
            bible_.linked += linked;
            if (!other.empty() && std::find(bible_.extra.begin(), bible_.extra.end(), other) == bible_.extra.end()) {
                bible_.extra.emplace_back(other);
            }
            return;
        }
        auto& verses = bible_.books[*book];
        if (chapter <= 0 || verse <= 0) {
            if (++bible_.misnumbered <= Bible::kNamed) {
                bible_.misnumberedFirst.push_back(std::string(BookCatalogue::kItems[*book]) + " " +
                                                  std::string(number.substr(0, 12)));
            }
            if (chapter > 0 && !verses.empty() && verses.back().chapter == chapter && pendingBook_ != book) {
                verses.back().text += ' ' + text;
                return;
            }
            if (pendingBook_ != book) flushPending();
            pendingBook_ = book;
            pending_ += pending_.empty() ? text : ' ' + text;
            return;
        }
        bible_.linked += linked;
        if (continues && !verses.empty() && verses.back().chapter == chapter && verses.back().verse == verse) {
            verses.back().text += ' ';
            verses.back().text += text;
            return;
        }
        if (pendingBook_ == book) {
            text = pending_ + ' ' + text;
            pending_.clear();
            pendingBook_.reset();
        }
        verses.push_back({chapter, verse, std::move(text)});
    }

    // At the end of the source: a text misnumbered with no verse after it in
    // its book goes to the book's last verse.
    void flushPending() {
        if (pendingBook_ && !pending_.empty()) {
            auto& verses = bible_.books[*pendingBook_];
            if (!verses.empty()) verses.back().text += ' ' + pending_;
        }
        pending_.clear();
        pendingBook_.reset();
    }

    Bible& bible() { return bible_; }

private:
    Bible& bible_;
    std::string pending_;                   // misnumbered text waiting for the next verse
    std::optional<std::size_t> pendingBook_;  // of this book
};

class Handler {
public:
    virtual ~Handler() = default;
    virtual void start(std::string_view name, const XML_Char** attributes) = 0;
    virtual void end(std::string_view name) = 0;
    virtual void text(std::string_view text) = 0;
    virtual void finish() {}
};

// Zefania: <XMLBIBLE><INFORMATION><title/></INFORMATION><BIBLEBOOK bnumber>
// <CHAPTER cnumber><VERS vnumber>text</VERS>. Notes, cross references,
// remarks, media and headings inside a verse are not text; Strong's elements
// (<gr str>) keep their word.
class Zefania final : public Handler {
public:
    explicit Zefania(Bible& bible) : sink_(bible) {}

    void start(std::string_view name, const XML_Char** attributes) override {
        ++depth_;
        if (name == "INFORMATION") information_ = depth_;
        if (name == "XMLBIBLE") biblename_ = attribute(attributes, "biblename");
        if (information_ > 0 && name == "title" && sink_.bible().title.empty()) titleOpen_ = depth_;
        if (name == "BIBLEBOOK") {
            endVerse();
            const int number = leadingNumber(attribute(attributes, "bnumber"));
            book_.reset();
            if (number >= 1 && number <= static_cast<int>(BookCatalogue::kBooks)) {
                book_ = static_cast<std::size_t>(number - 1);
            }
            other_ = attribute(attributes, "bname");
            if (other_.empty()) other_ = attribute(attributes, "bnumber");
        } else if (name == "CHAPTER") {
            endVerse();
            chapterName_ = attribute(attributes, "cnumber");
            chapter_ = verseNumberOf(chapterName_);
        } else if (name == "VERS" && hidden_ == 0) {
            endVerse();
            verseName_ = attribute(attributes, "vnumber");
            verse_ = verseNumberOf(verseName_);
            verseDepth_ = depth_;
        } else if (verseDepth_ > 0) {
            if (hidden_ > 0 || name == "NOTE" || name == "XREF" || name == "REMARK" || name == "MEDIA" ||
                name == "CAPTION" || name == "PROLOG") {
                ++hidden_;
                text_.markBreak();
            } else if (name == "BR") {
                text_.markBreak();
            } else if (name == "gr" && wordEnded_) {
                text_.markBreak();
            }
        }
    }

    void end(std::string_view name) override {
        if (depth_ == titleOpen_) titleOpen_ = 0;
        if (depth_ == information_) information_ = 0;
        if (verseDepth_ > 0 && depth_ == verseDepth_) {
            endVerse();
        } else if (hidden_ > 0 && verseDepth_ > 0) {
            --hidden_;
            if (hidden_ == 0) text_.markBreak();
        } else if (name == "gr") {
            wordEnded_ = true;
        }
        --depth_;
    }

    void text(std::string_view text) override {
        if (titleOpen_ > 0) {
            sink_.bible().title += text;
            return;
        }
        if (verseDepth_ == 0 || hidden_ > 0) return;
        wordEnded_ = false;
        text_.add(text);
    }

    void finish() override {
        endVerse();
        sink_.flushPending();
        if (sink_.bible().title.empty()) sink_.bible().title = biblename_;
    }

private:
    void endVerse() {
        if (verseDepth_ == 0) return;
        verseDepth_ = 0;
        hidden_ = 0;
        wordEnded_ = false;
        sink_.add(book_, other_, chapter_, verse_, text_.take(), 0, false, chapterName_ + "." + verseName_);
    }

    VerseSink sink_;
    std::string biblename_;  // the root's name of the Bible, when INFORMATION has no title
    int depth_ = 0;
    int information_ = 0;
    int titleOpen_ = 0;
    std::optional<std::size_t> book_;
    std::string other_;
    int chapter_ = 0;
    int verse_ = 0;
    std::string chapterName_, verseName_;  // the numbers as the source writes them
    int verseDepth_ = 0;  // the depth of the VERS open, 0 outside
    int hidden_ = 0;
    bool wordEnded_ = false;
    PlainText text_;
};

// A verse's reference from osisID: "Gen.1.1", "Bible:Gen.1.1", the first of
// "Gen.1.1 Gen.1.2" or of "Gen.1.1-Gen.1.3"; linked is how many more verses
// share its text.
struct OsisRef {
    std::string book;
    int chapter = 0;  // 0 when the reference's number is none a verse can have
    int verse = 0;
    std::size_t linked = 0;
    std::string number;  // chapter.verse as written
};

std::optional<OsisRef> parseOsisRef(std::string_view id) {
    while (!id.empty() && id.front() == ' ') id.remove_prefix(1);
    std::string_view first = id.substr(0, id.find_first_of(" -"));
    OsisRef ref;
    const std::string_view rest = id.substr(first.size());
    if (const std::size_t colon = first.find(':'); colon != std::string_view::npos) first.remove_prefix(colon + 1);
    const std::size_t dot1 = first.find('.');
    const std::size_t dot2 = dot1 == std::string_view::npos ? dot1 : first.find('.', dot1 + 1);
    if (dot2 == std::string_view::npos) return std::nullopt;
    ref.book = first.substr(0, dot1);
    ref.number = first.substr(dot1 + 1);
    ref.chapter = verseNumberOf(first.substr(dot1 + 1, dot2 - dot1 - 1));
    ref.verse = verseNumberOf(first.substr(dot2 + 1));
    if (!rest.empty() && rest.front() == '-') {
        const std::string_view last = rest.substr(1);
        const std::size_t dot = last.rfind('.');
        const int end = dot == std::string_view::npos ? 0 : leadingNumber(last.substr(dot + 1));
        if (end > ref.verse) ref.linked = static_cast<std::size_t>(std::min(end - ref.verse, 200));
    } else {
        // The other references of the list, each a word.
        bool inWord = false;
        for (const char c : rest) {
            if (c != ' ' && !inWord) ++ref.linked;
            inWord = c != ' ';
        }
    }
    return ref;
}

void appendEscaped(std::string& out, std::string_view text) {
    while (!text.empty()) {
        const std::size_t special = text.find_first_of("&<>\"");
        out.append(text.substr(0, special));
        if (special == std::string_view::npos) return;
        switch (text[special]) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += "&quot;";
        }
        text.remove_prefix(special + 1);
    }
}

// OSIS: container verses (<verse osisID>…</verse>) and milestone verses
// (<verse sID osisID/> … <verse eID/>). The markup of each verse is written
// back as text and converted by osisToText, as the verses of a SWORD module
// are; a canonical title before a verse (a psalm's superscription) starts it.
class Osis final : public Handler {
public:
    explicit Osis(Bible& bible) : sink_(bible) {}

    void start(std::string_view name, const XML_Char** attributes) override {
        ++depth_;
        if (name == "header" || name == "osisHeader") header_ = depth_;
        if (header_ > 0 && name == "work" && sink_.bible().title.empty()) work_ = depth_;
        if (work_ > 0 && name == "title" && sink_.bible().title.empty()) titleOpen_ = depth_;
        if (name == "verse" && note_ > 0) return;  // no verse starts or ends inside a note
        if ((verseDepth_ > 0 || milestone_) && name == "note" && note_ == 0) note_ = depth_;
        if (name == "verse") {
            const std::string_view end = attribute(attributes, "eID");
            if (!end.empty()) {
                if (milestone_) endVerse();
                justStarted_ = false;
                return;
            }
            const std::string_view start = attribute(attributes, "sID");
            const bool isMilestone = !start.empty();
            // Some writers name a milestone verse by its sID alone.
            std::string_view id = attribute(attributes, "osisID");
            if (id.empty()) id = start;
            // A container verse inside another: the outer one goes on after it.
            if (verseDepth_ > 0 && !isMilestone) outer_.push_back(verseDepth_);
            endVerse();
            ref_ = parseOsisRef(id);
            verseDepth_ = isMilestone ? 0 : depth_;
            milestone_ = isMilestone;
            markup_ = std::move(pending_);
            pending_.clear();
            justStarted_ = false;
            return;
        }
        if (name == "chapter" || (name == "div" && attribute(attributes, "type") == "book")) {
            if (milestone_) endVerse();
            pending_.clear();
        }
        std::string* out = target();
        if (out == nullptr && (name == "title" && (attribute(attributes, "canonical") == "true" ||
                                                   attribute(attributes, "type") == "psalm"))) {
            pendingTitle_ = depth_;
            out = &pending_;
        }
        if (out == nullptr) return;
        *out += '<';
        *out += name;
        for (std::size_t i = 0; attributes[i] != nullptr; i += 2) {
            *out += ' ';
            *out += localName(attributes[i]);
            *out += "=\"";
            appendEscaped(*out, attributes[i + 1]);
            *out += '"';
        }
        *out += '>';
        justStarted_ = true;
    }

    void end(std::string_view name) override {
        if (depth_ == titleOpen_) titleOpen_ = 0;
        if (depth_ == work_) work_ = 0;
        if (depth_ == header_) header_ = 0;
        // An outer verse that ends when it is not the one open (another verse
        // began inside the inner one) is not taken up again.
        while (!outer_.empty() && outer_.back() >= depth_ && depth_ != verseDepth_) outer_.pop_back();
        if (name == "verse" && note_ > 0) {
            --depth_;
            return;
        }
        if (depth_ == note_) note_ = 0;
        if (name == "verse") {
            if (verseDepth_ > 0 && depth_ == verseDepth_) {
                std::optional<OsisRef> ended = ref_;
                endVerse();
                if (!outer_.empty()) {
                    // What the outer verse holds after the inner one follows
                    // the inner one's text: it is written with it.
                    verseDepth_ = outer_.back();
                    outer_.pop_back();
                    ref_ = ended;
                    if (ref_) ref_->linked = 0;
                    continues_ = true;
                }
            }
            justStarted_ = false;
            --depth_;
            return;
        }
        if (std::string* out = target(); out != nullptr) {
            if (justStarted_) {
                // <x …></x> is the milestone <x …/>.
                out->back() = '/';
                *out += '>';
            } else {
                *out += "</";
                *out += name;
                *out += '>';
            }
        }
        if (depth_ == pendingTitle_) pendingTitle_ = 0;
        justStarted_ = false;
        // A milestone verse left open ends, at the latest, with its chapter.
        if (name == "chapter" && milestone_) endVerse();
        --depth_;
    }

    void text(std::string_view text) override {
        if (titleOpen_ > 0) {
            sink_.bible().title += text;
            return;
        }
        if (std::string* out = target(); out != nullptr) {
            appendEscaped(*out, text);
            justStarted_ = false;
        }
    }

    void finish() override {
        endVerse();
        sink_.flushPending();
    }

private:
    std::string* target() {
        if (verseDepth_ > 0 || milestone_) return &markup_;
        if (pendingTitle_ > 0) return &pending_;
        return nullptr;
    }

    void endVerse() {
        if (verseDepth_ == 0 && !milestone_) return;
        verseDepth_ = 0;
        milestone_ = false;
        if (ref_) {
            const std::optional<std::size_t> book = bookOfOsisName(ref_->book);
            sink_.add(book, ref_->book, ref_->chapter, ref_->verse, osisToText(markup_), ref_->linked, continues_,
                      ref_->number);
        }
        markup_.clear();
        ref_.reset();
        continues_ = false;
    }

    VerseSink sink_;
    bool continues_ = false;  // the verse open goes on an outer one, after an inner one
    int depth_ = 0;
    int header_ = 0;
    int work_ = 0;
    int titleOpen_ = 0;
    int verseDepth_ = 0;  // the depth of the container verse open, 0 outside
    bool milestone_ = false;
    std::vector<int> outer_;  // the depths of the container verses an open one is inside
    int note_ = 0;            // the depth of the note open in a verse, 0 outside
    std::optional<OsisRef> ref_;
    std::string markup_;   // the open verse's
    std::string pending_;  // a canonical title before the next verse
    int pendingTitle_ = 0;
    bool justStarted_ = false;  // nothing since the last start tag
};

struct Parse {
    XML_Parser parser = nullptr;
    Bible* bible = nullptr;
    std::unique_ptr<Handler> handler;
    std::string root;
    std::string format;
    std::string unknownEncoding;  // declared, and not one read here
    int depth = 0;                // elements open
    bool ended = false;           // the root element has ended: the document is whole
};

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* p = static_cast<Parse*>(data);
    const std::string_view local = localName(name);
    ++p->depth;
    if (!p->handler) {
        p->root = local;
        if (local == "osis") {
            p->handler = std::make_unique<Osis>(*p->bible);
            p->format = "OSIS";
        } else if (local == "XMLBIBLE") {
            p->handler = std::make_unique<Zefania>(*p->bible);
            p->format = "Zefania";
        } else {
            XML_StopParser(p->parser, XML_FALSE);
            return;
        }
    }
    p->handler->start(local, attributes);
}

void XMLCALL onEnd(void* data, const XML_Char* name) {
    auto* p = static_cast<Parse*>(data);
    if (p->handler) p->handler->end(localName(name));
    if (--p->depth == 0) p->ended = true;
}

void XMLCALL onText(void* data, const XML_Char* text, int length) {
    auto* p = static_cast<Parse*>(data);
    if (p->handler) p->handler->text(std::string_view(text, static_cast<std::size_t>(length)));
}

// The single-byte encodings that French files declare and expat does not know
// by itself (it knows UTF-8, UTF-16, ISO-8859-1 and US-ASCII): the Unicode
// character of each byte of 0x80 or more, or 0 for an unknown encoding.
char32_t highByte(std::string_view encoding, unsigned char byte) {
    if (encoding == "windows-1252" || encoding == "cp1252" || encoding == "x-cp1252") {
        return meantCharacter(byte);
    }
    if (encoding == "iso-8859-15" || encoding == "iso8859-15" || encoding == "iso_8859-15" ||
        encoding == "latin-9" || encoding == "latin9" || encoding == "l9") {
        // Latin-1 but for eight places: the euro sign, Š š Ž ž Œ œ Ÿ.
        switch (byte) {
            case 0xA4: return 0x20AC;
            case 0xA6: return 0x0160;
            case 0xA8: return 0x0161;
            case 0xB4: return 0x017D;
            case 0xB8: return 0x017E;
            case 0xBC: return 0x0152;
            case 0xBD: return 0x0153;
            case 0xBE: return 0x0178;
            default: return byte;
        }
    }
    if (encoding == "latin1" || encoding == "latin-1" || encoding == "l1" || encoding == "iso8859-1" ||
        encoding == "iso_8859-1") {
        return byte;
    }
    if (encoding == "ibm437" || encoding == "cp437" || encoding == "437") {
        // The code page of the book files.
        const std::string utf8 = cp437ToUtf8(std::string_view(reinterpret_cast<const char*>(&byte), 1));
        std::size_t i = 0;
        return nextCharacter(utf8, i);
    }
    return 0;
}

int XMLCALL onUnknownEncoding(void* data, const XML_Char* name, XML_Encoding* info) {
    std::string n(name);
    for (char& c : n) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (highByte(n, 0x80) == 0) {
        static_cast<Parse*>(data)->unknownEncoding = name;
        return XML_STATUS_ERROR;
    }
    for (int b = 0; b < 0x80; ++b) info->map[b] = b;
    for (int b = 0x80; b < 256; ++b) info->map[b] = static_cast<int>(highByte(n, static_cast<unsigned char>(b)));
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

}  // namespace

bool looksLikeXml(std::string_view bytes) {
    std::size_t i = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return true;  // UTF-16
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
    return i < bytes.size() && bytes[i] == '<';
}

std::string readXmlBible(std::string_view bytes, Bible& bible, std::string& format) {
    // Fed in pieces: expat's counts are ints.
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    std::size_t at = 0;
    std::string failure;
    return readXmlBibleInBlocks(
        [&]() {
            const std::string_view block = bytes.substr(at, kPiece);
            at += block.size();
            return block;
        },
        bible, format, failure);
}

std::string readXmlBibleInBlocks(const std::function<std::string_view()>& nextBlock, Bible& bible,
                                 std::string& format, std::string& failure) {
    Parse p;
    p.bible = &bible;
    p.parser = XML_ParserCreate(nullptr);
    if (p.parser == nullptr) return "mémoire insuffisante.";
    XML_SetUserData(p.parser, &p);
    XML_SetElementHandler(p.parser, onStart, onEnd);
    XML_SetCharacterDataHandler(p.parser, onText);
    XML_SetUnknownEncodingHandler(p.parser, onUnknownEncoding, &p);
    XML_Status status = XML_STATUS_OK;
    for (;;) {
        const std::string_view block = nextBlock();
        if (!failure.empty()) {
            XML_ParserFree(p.parser);
            return failure;
        }
        status = XML_Parse(p.parser, block.data(), static_cast<int>(block.size()), block.empty() ? XML_TRUE : XML_FALSE);
        if (status != XML_STATUS_OK || block.empty()) break;
    }
    std::string problem;
    if (status != XML_STATUS_OK && p.ended && p.handler) {
        // Whatever follows a whole document (a second one, bytes of nothing)
        // is no part of it: the document is read, and the rest named.
        bible.afterEnd.push_back("ligne " + std::to_string(XML_GetCurrentLineNumber(p.parser)));
        status = XML_STATUS_OK;
    }
    if (status != XML_STATUS_OK) {
        if (XML_GetErrorCode(p.parser) == XML_ERROR_UNKNOWN_ENCODING) {
            problem = "le fichier déclare l'encodage « " + p.unknownEncoding.substr(0, 40) +
                      " », que lumavers-import ne lit pas (il lit UTF-8, UTF-16, ISO-8859-1, ISO-8859-15, "
                      "Windows-1252 et IBM437) : convertissez-le en UTF-8 (iconv).";
        } else if (!p.root.empty() && !p.handler) {
            problem = "ce document XML n'est ni OSIS ni Zefania (élément racine « " + p.root + " »).";
        } else {
            problem = "XML mal formé à la ligne " + std::to_string(XML_GetCurrentLineNumber(p.parser)) + " (" +
                      XML_ErrorString(XML_GetErrorCode(p.parser)) + ").";
        }
    } else if (p.handler) {
        p.handler->finish();
        format = p.format;
    }
    XML_ParserFree(p.parser);
    bible.title = tidyText(bible.title);
    return problem;
}

}  // namespace lumavers::import
