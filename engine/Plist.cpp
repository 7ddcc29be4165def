/*
 * Turns XML property-list text into a tree of PlistValue in one forward pass of recursive descent,
 * with no token list or document tree in between. loadPlistFile reads a file's bytes and hands
 * them to parsePlist, which runs a Parser over them. parseDocument deals with the prolog and the
 * root, then parseValueBody picks a leaf reader, parseArray or parseDict by tag name, and the two
 * containers come back through parseValue for their members. The steps share one read position and
 * one error message; a step that fails records the message and returns false, and its callers pass
 * that false straight up. The caller's value is filled on success and reset to None on failure.
 */
#include "engine/Plist.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <utility>
#include <version>

// Reading rules, for whoever writes the asset files:
// - the root is <plist version="..."> holding one value, or a bare value;
// - <data> and <date> are kept as strings holding their raw text (no base64
//   or date decoding), since the game only ever passes them through;
// - any other unknown element, a DTD internal subset ("<!DOCTYPE x [ ... ]>")
//   and named entities beyond the five XML ones are errors;
// - integers are decimal with an optional sign and must fit a long long;
//   reals are decimal or exponent notation (also inf/nan) and must fit a double;
// - attributes on value elements are read and ignored.

namespace eng {
namespace {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Both versions report how far they read as well as the error code. parseReal needs both, since
// "1.5abc" converts without an error but stops early.
std::from_chars_result readReal(const char* first, const char* last, double& out) {
    return std::from_chars(first, last, out);
}
#else
// Standard libraries without floating-point from_chars (the browser build's):
// strtod on a copy, kept to what from_chars reads. Hex stops after its "0", a
// leading blank or '+' is refused, and a subnormal result is in range.
std::from_chars_result readReal(const char* first, const char* last, double& out) {
    // Looks past one minus sign, so the tests below see the first character of the number itself.
    const char* p = first != last && *first == '-' ? first + 1 : first;
    if (p == last || *p == '+' || std::isspace(static_cast<unsigned char>(*p)))
        return {first, std::errc::invalid_argument};
    // "0x1F" is copied as "0", so strtod stops after one character and parseReal finds "x1F" left
    // over. Given the whole text, strtod would accept it as 31.
    bool hex = last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    std::string copy(first, hex ? p + 1 : last);
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(copy.c_str(), &end);
    // The end pointer lies in the copy; its offset is carried over to the caller's buffer, because
    // parseReal compares the result with pointers into its own text.
    const char* stop = first + (end - copy.c_str());
    if (stop == first) return {first, std::errc::invalid_argument};
    // strtod may set ERANGE for a subnormal as well, so the value decides: 1e400 gives infinity
    // and 1e-400 gives 0, both refused, while 1e-310 is kept. A written "inf" sets no ERANGE and
    // passes.
    if (errno == ERANGE && (value == 0 || std::isinf(value)))
        return {stop, std::errc::result_out_of_range};
    out = value;
    return {stop, std::errc{}};
}
#endif

}  // namespace

// Parents hold children by value; a throwing move would make every vector
// growth copy whole subtrees.
static_assert(std::is_nothrow_move_constructible_v<PlistValue>);

// The pointer leads into this value's own map, so it lasts no longer than this value and that
// entry do.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (type != Type::Dict) return nullptr;
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

double PlistValue::number() const {
    // Integers beyond 2^53 in size may be rounded to the nearest double. A boolean gives 0 even
    // when it is true.
    if (type == Type::Integer) return static_cast<double>(integer);
    if (type == Type::Real) return real;
    return 0.0;
}

namespace {

// Containers nested deeper than this are refused (bounds recursion on hostile files).
constexpr int kMaxDepth = 256;

// The four blanks XML knows. Unlike std::isspace, the answer does not depend on the locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Bytes from 0x80 up count as name characters, so a UTF-8 name is read whole; the cast matters
// where char is signed. There is no stricter rule for the first character: <1a> is read as a name
// and refused later as an unknown element.
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == ':' || c == '.' || static_cast<unsigned char>(c) >= 0x80;
}

// CP must be a valid code point, no surrogate and at most 0x10FFFF; readEntity checks this first.
// For example 0xE9 takes the two-byte branch: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void appendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A start tag as read: its name and whether it closed itself ("<true/>").
struct Tag {
    // A view into the parsed text, not a copy, so it must not outlive that text.
    std::string_view name;
    bool empty = false;
};

// Good for one document. A method that succeeds leaves pos just behind what it read; after a
// failure pos may be anywhere and parsing must not go on. The text is only viewed, so it must
// outlive the parser.
class Parser {
public:
    explicit Parser(std::string_view text) : s(text) {}

    bool parseDocument(PlistValue& out) {
        // Skips a UTF-8 byte order mark. Error offsets still count its three bytes, so they match
        // the file.
        if (s.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
        bool sawDoctype = false;
        for (;;) {
            // Comments and processing instructions may stand before and after the DOCTYPE, hence
            // the loop.
            if (!skipMisc()) return false;
            if (!startsWith("<!DOCTYPE")) break;
            if (sawDoctype) return fail("second <!DOCTYPE>");
            sawDoctype = true;
            if (!skipDoctype()) return false;
        }
        if (atEnd()) return fail("no root element");
        Tag tag;
        size_t tagAt = pos;
        if (!readStartTag(tag)) return false;
        // The root's start tag is already consumed here, so a bare value goes on in
        // parseValueBody; parseValue would look for another start tag.
        if (tag.name == "plist") {
            if (tag.empty) return failAt(tagAt, "<plist> holds no value");
            if (!skipMisc()) return false;
            // Without this test, "<plist></plist>" would fail in readStartTag with a less helpful
            // "expected a name".
            if (startsWith("</")) return failAt(tagAt, "<plist> holds no value");
            if (!parseValue(out, 1)) return false;
            if (!skipMisc()) return false;
            // Also refuses a second value inside <plist>, since an end tag must follow the first.
            if (!readEndTag("plist")) return false;
        } else if (!parseValueBody(tag, tagAt, out, 1)) {
            return false;
        }
        if (!skipMisc()) return false;
        if (!atEnd()) return fail("content after the root element");
        return true;
    }

    const std::string& error() const { return err; }

private:
    std::string_view s;
    size_t pos = 0;
    std::string err;

    bool atEnd() const { return pos >= s.size(); }
    // Near the end substr just gives a shorter view, which does not match. It throws if pos is
    // past the end, so pos may only step over characters already found to be there.
    bool startsWith(std::string_view p) const { return s.substr(pos, p.size()) == p; }

    bool failAt(size_t at, const std::string& what) {
        // Keeps the first message, which comes from the innermost step and is the most exact.
        if (err.empty()) err = "plist: " + what + " at byte " + std::to_string(at);
        return false;
    }
    bool fail(const std::string& what) { return failAt(pos, what); }

    void skipSpace() {
        while (!atEnd() && isSpace(s[pos])) ++pos;
    }

    // Skips "<!-- ... -->" at pos.
    bool skipComment() {
        // The search starts behind "<!--", so the dashes of the opening cannot serve as the
        // closing ones, as in "<!-->".
        size_t end = s.find("-->", pos + 4);
        if (end == std::string_view::npos) return fail("unclosed comment");
        pos = end + 3;
        return true;
    }

    // Whitespace, comments and processing instructions (the "<?xml ...?>"
    // prolog among them) between elements.
    bool skipMisc() {
        for (;;) {
            skipSpace();
            if (startsWith("<!--")) {
                if (!skipComment()) return false;
            } else if (startsWith("<?")) {
                size_t end = s.find("?>", pos + 2);
                if (end == std::string_view::npos) return fail("unclosed <?...?>");
                pos = end + 2;
            } else {
                return true;
            }
        }
    }

    // "<!DOCTYPE plist PUBLIC "..." "...">": skipped whole; quoted parts may hold '>'.
    bool skipDoctype() {
        size_t start = pos;
        pos += 9;
        while (!atEnd()) {
            char c = s[pos];
            if (c == '>') {
                ++pos;
                return true;
            }
            if (c == '[') return fail("<!DOCTYPE> internal subset is not supported");
            if (c == '"' || c == '\'') {
                size_t end = s.find(c, pos + 1);
                // An unclosed quote leaves the loop and is reported at the start of the DOCTYPE,
                // like a missing '>'.
                if (end == std::string_view::npos) break;
                pos = end + 1;
            } else {
                ++pos;
            }
        }
        return failAt(start, "unclosed <!DOCTYPE>");
    }

    bool readName(std::string_view& name) {
        size_t start = pos;
        while (!atEnd() && isNameChar(s[pos])) ++pos;
        if (pos == start) return fail("expected a name");
        name = s.substr(start, pos - start);
        return true;
    }

    // Reads "<name attr='v' ...>" or "<name .../>"; attribute values are skipped.
    bool readStartTag(Tag& tag) {
        if (atEnd() || s[pos] != '<') return fail("expected an element");
        ++pos;
        if (!readName(tag.name)) return false;
        for (;;) {
            // Remembered to tell whether a blank was skipped: <a b="1"c="2"> is refused, while '>'
            // and "/>" need no blank before them.
            size_t before = pos;
            skipSpace();
            if (atEnd()) return fail("unclosed tag <" + std::string(tag.name) + ">");
            if (s[pos] == '>') {
                ++pos;
                return true;
            }
            if (startsWith("/>")) {
                pos += 2;
                tag.empty = true;
                return true;
            }
            if (pos == before) return fail("expected whitespace before an attribute");
            std::string_view attr;
            if (!readName(attr)) return false;
            skipSpace();
            if (atEnd() || s[pos] != '=') return fail("expected '=' after attribute");
            ++pos;
            skipSpace();
            if (atEnd() || (s[pos] != '"' && s[pos] != '\'')) {
                return fail("expected a quoted attribute value");
            }
            // Looks for the same quote character that opened the value, so the other kind of
            // quote, and '>', may stand inside it.
            size_t end = s.find(s[pos], pos + 1);
            if (end == std::string_view::npos) return fail("unclosed attribute value");
            pos = end + 1;
        }
    }

    // NAME is the element being closed. Blanks are allowed before the '>' but not after "</".
    bool readEndTag(std::string_view name) {
        size_t start = pos;
        if (!startsWith("</")) return fail("expected </" + std::string(name) + ">");
        pos += 2;
        std::string_view got;
        if (!readName(got)) return false;
        skipSpace();
        if (atEnd() || s[pos] != '>') return fail("unclosed end tag");
        ++pos;
        if (got != name) {
            return failAt(start, "mismatched tag </" + std::string(got) + "> for <" +
                                     std::string(name) + ">");
        }
        return true;
    }

    // Decodes "&...;" at pos into out.
    bool readEntity(std::string& out) {
        size_t start = pos;
        // The longest legal body is "#x10FFFF"; looking no further keeps a
        // file full of stray '&' linear.
        std::string_view window = s.substr(pos + 1, 9);
        // Nine characters hold "#x10FFFF" and its ';'. Longer zero padding is therefore refused
        // too: "&#x000041;" is read as 'A', but one more zero makes it a bad entity.
        size_t semi = window.find(';');
        if (semi == std::string_view::npos) return fail("bad entity");
        std::string_view body = window.substr(0, semi);
        // semi counts from behind the '&', so the step adds one for the '&' and one for the ';'.
        // "&lt;" has semi = 2 and moves pos by 4.
        pos += semi + 2;
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [entity, ch] : kNamed) {
            if (body == entity) {
                out += ch;
                return true;
            }
        }
        // The length test also covers "&;" and "&#;", so digits[0] below exists.
        if (body.size() < 2 || body[0] != '#') return failAt(start, "unknown entity");
        int base = 10;
        std::string_view digits = body.substr(1);
        if (digits[0] == 'x') {
            base = 16;
            digits = digits.substr(1);
        }
        unsigned long cp = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, base);
        // "&#x;" leaves no digits and "&#65a;" stops before its end; both are refused. A capital
        // 'X' is not taken as the hex mark and fails here as well.
        bool valid = !digits.empty() && ec == std::errc() && end == digits.data() + digits.size();
        // Zero, surrogates and values above 0x10FFFF are no characters that appendUtf8 could
        // encode properly.
        if (!valid || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return failAt(start, "bad character reference");
        }
        appendUtf8(out, cp);
        return true;
    }

    // Character data up to "</name>", with entities, comments and CDATA.
    bool readText(std::string_view name, std::string& out) {
        for (;;) {
            size_t run = s.find_first_of("<&", pos);
            if (run == std::string_view::npos) {
                return fail("unclosed <" + std::string(name) + ">");
            }
            // Plain runs are copied in one go and appended, so text on both sides of a comment
            // joins up: "a<!-- x -->b" gives "ab".
            out.append(s.data() + pos, run - pos);
            pos = run;
            if (s[pos] == '&') {
                if (!readEntity(out)) return false;
            } else if (startsWith("<!--")) {
                if (!skipComment()) return false;
            } else if (startsWith("<![CDATA[")) {
                size_t end = s.find("]]>", pos + 9);
                if (end == std::string_view::npos) return fail("unclosed CDATA section");
                // CDATA content goes in as it stands; an '&' or '<' in it is not interpreted.
                out.append(s.data() + pos + 9, end - pos - 9);
                pos = end + 3;
            } else if (startsWith("</")) {
                return readEndTag(name);
            } else {
                // Processing instructions end up here too, since inside text they are not skipped
                // as they are between elements.
                return fail("element inside <" + std::string(name) + ">");
            }
        }
    }

    // Text of a leaf element, or "" for "<x/>".
    bool readLeafText(const Tag& tag, std::string& out) {
        // Leaves OUT as it came, so callers pass an empty string. <string/> is then a valid empty
        // string, while <integer/> and <real/> fail as bad numbers.
        if (tag.empty) return true;
        return readText(tag.name, out);
    }

    static std::string_view trim(std::string_view v) {
        while (!v.empty() && isSpace(v.front())) v.remove_prefix(1);
        while (!v.empty() && isSpace(v.back())) v.remove_suffix(1);
        return v;
    }

    // AT is where the untrimmed text began, used for error offsets.
    bool parseInteger(std::string_view text, size_t at, long long& out) {
        text = trim(text);
        bool negative = false;
        // from_chars takes no sign for an unsigned type, so it is removed here. A second one, as
        // in "+-5", stays in the text and makes it a bad integer.
        if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
            negative = text[0] == '-';
            text.remove_prefix(1);
        }
        // Read the magnitude unsigned so that the most negative value fits.
        unsigned long long magnitude = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
        if (text.empty() || ec == std::errc::invalid_argument || end != text.data() + text.size()) {
            return failAt(at, "bad integer");
        }
        constexpr unsigned long long maxPositive = 9223372036854775807ULL;
        // A negative number may be one larger in magnitude: 9223372036854775808 passes with a
        // minus sign and is out of range without it.
        if (ec == std::errc::result_out_of_range || magnitude > maxPositive + (negative ? 1 : 0)) {
            return failAt(at, "integer out of range");
        }
        if (negative) {
            // The magnitude 9223372036854775808 does not fit a long long, so it cannot be
            // converted and then negated like the others.
            out = magnitude == maxPositive + 1 ? (-9223372036854775807LL - 1)
                                               : -static_cast<long long>(magnitude);
        } else {
            out = static_cast<long long>(magnitude);
        }
        return true;
    }

    bool parseReal(std::string_view text, size_t at, double& out) {
        text = trim(text);
        // from_chars takes no leading '+', strtod does; "+-1" stays an error.
        if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
        auto [end, ec] = readReal(text.data(), text.data() + text.size(), out);
        // A partial read is an error: "1.5e" stops before the 'e' and "0x10" after the "0".
        if (text.empty() || ec == std::errc::invalid_argument || end != text.data() + text.size()) {
            return failAt(at, "bad real");
        }
        if (ec == std::errc::result_out_of_range) return failAt(at, "real out of range");
        return true;
    }

    bool parseValue(PlistValue& out, int depth) {
        size_t tagAt = pos;
        Tag tag;
        if (!readStartTag(tag)) return false;
        return parseValueBody(tag, tagAt, out, depth);
    }

    // Content of a value element whose start tag has been read.
    bool parseValueBody(const Tag& tag, size_t tagAt, PlistValue& out, int depth) {
        const std::string_view n = tag.name;
        if (n == "dict" || n == "array") {
            // The root value has depth 1, so 256 nested containers pass and the 257th is refused.
            // Leaf values are not checked, as they do not recurse.
            if (depth > kMaxDepth) return failAt(tagAt, "nesting too deep");
            return n == "dict" ? parseDict(tag, out, depth) : parseArray(tag, out, depth);
        }
        if (n == "string" || n == "data" || n == "date") {
            out.type = PlistValue::Type::String;
            return readLeafText(tag, out.str);
        }
        if (n == "integer" || n == "real") {
            std::string text;
            // Taken before the text is read, because readLeafText moves pos past the end tag.
            size_t textAt = pos;
            if (!readLeafText(tag, text)) return false;
            if (n == "integer") {
                out.type = PlistValue::Type::Integer;
                return parseInteger(text, textAt, out.integer);
            }
            out.type = PlistValue::Type::Real;
            return parseReal(text, textAt, out.real);
        }
        if (n == "true" || n == "false") {
            out.type = PlistValue::Type::Bool;
            out.boolean = n == "true";
            if (tag.empty) return true;
            std::string text;
            size_t textAt = pos;
            // <true></true> means the same as <true/>; blanks and comments between the tags are
            // accepted.
            if (!readText(n, text)) return false;
            if (!trim(text).empty()) return failAt(textAt, "text inside <" + std::string(n) + ">");
            return true;
        }
        // parseDict reads its keys itself, so a <key> gets here when a value was due, also when
        // two keys follow each other.
        if (n == "key") return failAt(tagAt, "<key> outside a dict");
        return failAt(tagAt, "unknown element <" + std::string(n) + ">");
    }

    bool parseArray(const Tag& tag, PlistValue& out, int depth) {
        out.type = PlistValue::Type::Array;
        if (tag.empty) return true;
        for (;;) {
            if (!skipMisc()) return false;
            if (atEnd()) return fail("unclosed <array>");
            if (startsWith("</")) return readEndTag("array");
            if (s[pos] != '<') return fail("text inside <array>");
            // The element is added first and parsed in place, which saves a move. The reference
            // stays good because parsing the child does not add to this array. A half-read element
            // left by a failure goes away with parsePlist's local result.
            out.array.emplace_back();
            if (!parseValue(out.array.back(), depth + 1)) return false;
        }
    }

    bool parseDict(const Tag& tag, PlistValue& out, int depth) {
        out.type = PlistValue::Type::Dict;
        if (tag.empty) return true;
        for (;;) {
            if (!skipMisc()) return false;
            if (atEnd()) return fail("unclosed <dict>");
            if (startsWith("</")) return readEndTag("dict");
            if (s[pos] != '<') return fail("text inside <dict>");
            size_t keyAt = pos;
            Tag keyTag;
            if (!readStartTag(keyTag)) return false;
            if (keyTag.name != "key") return failAt(keyAt, "dict value without a <key>");
            std::string key;
            // Keys are not trimmed, so "<key> a </key>" is stored with its blanks, and <key/>
            // gives the empty key.
            if (!readLeafText(keyTag, key)) return false;
            if (!skipMisc()) return false;
            // Reported at the key, which is easier to find than the end tag that came too early.
            if (atEnd() || startsWith("</")) return failAt(keyAt, "<key> without a value");
            if (s[pos] != '<') return fail("text inside <dict>");
            PlistValue value;
            if (!parseValue(value, depth + 1)) return false;
            // When a key occurs twice, the later value replaces the earlier one.
            out.dict.insert_or_assign(std::move(key), std::move(value));
        }
    }
};

}  // namespace

bool parsePlist(const std::string& text, PlistValue& out, std::string& error) {
    // Parsed into a local value, so a failure cannot leave a partly filled tree in OUT.
    PlistValue result;
    Parser parser(text);
    if (!parser.parseDocument(result)) {
        out = PlistValue{};
        error = parser.error();
        return false;
    }
    out = std::move(result);
    error.clear();
    return true;
}

bool loadPlistFile(const std::string& path, PlistValue& out, std::string& error) {
    // Binary mode keeps line ends untranslated, so the byte offsets in errors match the file on
    // disk.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    // An empty file marks buffer as failed, not in, so it passes the test below and the parser
    // reports that there is no root element.
    if (in) buffer << in.rdbuf();
    if (!in) {
        out = PlistValue{};
        error = "plist: cannot read " + path;
        return false;
    }
    if (!parsePlist(buffer.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace eng
