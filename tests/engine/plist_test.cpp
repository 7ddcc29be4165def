/*
 * Checks the plist reader mostly through two tables: well-formed texts paired with a check on the
 * resulting value, and malformed ones paired with part of the error message and the byte offset it
 * must end with. Both go through eng::parsePlist, which reports success, fills a PlistValue and
 * sets an error text. The remaining tests cover lookups on the wrong type, inputs of a megabyte
 * and more, loading from disk, and replaying the fuzz seeds. Values and errors are often preset to
 * something stale, so that a result the reader forgot to reset shows up.
 */
#include "engine/Plist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using eng::PlistValue;
using Type = PlistValue::Type;

// Puts the body behind an XML declaration and a DOCTYPE, so these cases pass through the prolog as
// well. The header shifts byte positions, which is why the table of bad inputs spells out its
// texts without it.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Example//DTD PLIST 1.0//EN\" \"x.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

// Opens all levels first and then closes them: depth 2 gives <array><array></array></array>, so
// the innermost array is empty.
std::string nestedArrays(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<array>";
    for (int i = 0; i < depth; ++i) s += "</array>";
    return s;
}

// The check runs only after the text has parsed, so it looks at the value alone and never at the
// error.
struct GoodCase {
    const char* name;
    std::string text;
    std::function<void(const PlistValue&)> check;
};

TEST(Plist, ReadsWellFormedDocuments) {
    const std::vector<GoodCase> cases = {
        {"string with named entities", wrap("<string>a&lt;b&gt;c&amp;d&quot;e&apos;f</string>"),
         [](const PlistValue& v) {
             EXPECT_EQ(v.type, Type::String);
             EXPECT_EQ(v.str, "a<b>c&d\"e'f");
         }},
        {"numeric references to UTF-8", wrap("<string>&#65;&#xE9;&#x20AC;&#128512;</string>"),
         [](const PlistValue& v) { EXPECT_EQ(v.str, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"); }},
        {"whitespace inside a string is kept", wrap("<string>  two\n lines </string>"),
         [](const PlistValue& v) { EXPECT_EQ(v.str, "  two\n lines "); }},
        {"comment and CDATA inside a string", wrap("<string>a<!-- x -->b<![CDATA[<&>]]></string>"),
         [](const PlistValue& v) { EXPECT_EQ(v.str, "ab<&>"); }},
        {"integer limits",
         wrap("<array><integer>9223372036854775807</integer>"
              "<integer>-9223372036854775808</integer>"
              "<integer> +17 </integer><integer>-0</integer></array>"),
         [](const PlistValue& v) {
             // A fatal assertion inside a lambda leaves just the lambda. That is enough to stop
             // the indexing below from running past the end, while the loop goes on to the next
             // case.
             ASSERT_EQ(v.array.size(), 4u);
             EXPECT_EQ(v.array[0].integer, 9223372036854775807LL);
             // Written as a subtraction because 9223372036854775808 does not fit in a long long,
             // so the minimum cannot be a plain negated literal.
             EXPECT_EQ(v.array[1].integer, -9223372036854775807LL - 1);
             // Blanks around the digits and a leading plus are accepted.
             EXPECT_EQ(v.array[2].integer, 17);
             EXPECT_EQ(v.array[3].integer, 0);
         }},
        {"reals",
         wrap("<array><real>0.5</real><real>-1e3</real><real>+2.25</real>"
              "<real>7</real><real>inf</real></array>"),
         [](const PlistValue& v) {
             ASSERT_EQ(v.array.size(), 5u);
             // The finite reals in this case have exact binary forms, so plain equality is enough
             // and no tolerance is needed.
             EXPECT_EQ(v.array[0].real, 0.5);
             EXPECT_EQ(v.array[1].real, -1000.0);
             EXPECT_EQ(v.array[2].real, 2.25);
             // The element decides the type, not the spelling: 7 without a fraction is still a
             // Real.
             EXPECT_EQ(v.array[3].type, Type::Real);
             EXPECT_EQ(v.array[3].real, 7.0);
             // The word inf is a valid real, whereas 1e999, which overflows to infinity, is
             // refused as out of range in the table of bad inputs.
             EXPECT_TRUE(std::isinf(v.array[4].real));
         }},
        {"booleans in both spellings",
         wrap("<array><true/><false/><true></true><false> </false></array>"),
         [](const PlistValue& v) {
             ASSERT_EQ(v.array.size(), 4u);
             EXPECT_TRUE(v.array[0].boolean && v.array[2].boolean);
             EXPECT_FALSE(v.array[1].boolean || v.array[3].boolean);
             // A blank between the opening and closing tags is tolerated, although other text
             // there is an error.
             EXPECT_EQ(v.array[3].type, Type::Bool);
         }},
        {"empty elements", wrap("<array><string/><dict/><array/><string></string></array>"),
         [](const PlistValue& v) {
             ASSERT_EQ(v.array.size(), 4u);
             // An empty element keeps the type of its tag, so an empty string, dict and array can
             // still be told apart.
             EXPECT_EQ(v.array[0].type, Type::String);
             EXPECT_EQ(v.array[1].type, Type::Dict);
             EXPECT_EQ(v.array[2].type, Type::Array);
             EXPECT_EQ(v.array[3].str, "");
         }},
        {"data and date are kept as text",
         wrap("<array><data>AAEC\n</data><date>2020-01-01T00:00:00Z</date></array>"),
         [](const PlistValue& v) {
             EXPECT_EQ(v.array[0].type, Type::String);
             // The content is not decoded, and even its line break stays.
             EXPECT_EQ(v.array[0].str, "AAEC\n");
             EXPECT_EQ(v.array[1].str, "2020-01-01T00:00:00Z");
         }},
        {"dict: duplicate key keeps the last",
         wrap("<dict><key>a</key><integer>1</integer>"
              "<key>b</key><true/><key>a</key><string>z</string></dict>"),
         [](const PlistValue& v) {
             // Three keys go in and two entries come out, because the second "a" replaces the
             // integer 1 with the string "z" instead of adding an entry.
             ASSERT_EQ(v.dict.size(), 2u);
             ASSERT_NE(v.find("a"), nullptr);
             EXPECT_EQ(v.find("a")->str, "z");
             EXPECT_EQ(v.find("missing"), nullptr);
         }},
        {"comments and whitespace between elements",
         "<!-- head -->\n<plist version=\"1.0\">\n<!-- a -->\n<dict>\n\t<!-- b "
         "-->\n\t<key>k</key>\n"
         "\t<!-- c -->\n\t<integer>3</integer>\n</dict>\n<!-- d -->\n</plist>\n<!-- tail -->\n",
         [](const PlistValue& v) { EXPECT_EQ(v.find("k")->integer, 3); }},
        {"bare root value without prolog", "<array><integer>1</integer></array>",
         [](const PlistValue& v) { EXPECT_EQ(v.array.at(0).integer, 1); }},
        {"byte-order mark and single-quoted attributes",
         "\xEF\xBB\xBF<?xml version='1.0'?><plist version='1.0'><string>x</string></plist>",
         [](const PlistValue& v) { EXPECT_EQ(v.str, "x"); }},
        {"nesting at the depth limit", nestedArrays(256),
         [](const PlistValue& v) {
             // Counts the outermost array as 1 and adds one for each step into a first child,
             // stopping at the empty innermost array. 256 levels therefore take 255 steps.
             int depth = 1;
             for (const PlistValue* p = &v; !p->array.empty(); p = &p->array[0]) ++depth;
             EXPECT_EQ(depth, 256);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlistValue v;
        // Preset so that the comparison with an empty string below proves a successful parse
        // clears an old error.
        std::string error = "stale";
        // Fatal on purpose: a failed parse ends the whole test here, so no check reads a value
        // that was never filled.
        ASSERT_TRUE(eng::parsePlist(c.text, v, error)) << error;
        EXPECT_EQ(error, "");
        c.check(v);
    }
}

TEST(Plist, NumberAndFindOnEveryType) {
    PlistValue v;
    std::string error;
    ASSERT_TRUE(eng::parsePlist(wrap("<dict><key>i</key><integer>-3</integer><key>r</key>"
                                     "<real>2.5</real><key>s</key><string>9</string></dict>"),
                                v, error));
    EXPECT_EQ(v.find("i")->number(), -3.0);
    EXPECT_EQ(v.find("r")->number(), 2.5);
    // Only numeric types convert. The string "9" gives 0, not 9, and the dict itself gives 0 as
    // well.
    EXPECT_EQ(v.find("s")->number(), 0.0);
    EXPECT_EQ(v.number(), 0.0);
    // Looking up a key in something that is not a dict gives null, the same answer as for a
    // missing key.
    EXPECT_EQ(v.find("i")->find("i"), nullptr);
}

// The offset counts bytes from the start of text, beginning at 0. The message is matched in part
// only, so its wording can grow around that fragment, but the position must be exact.
struct BadCase {
    const char* name;
    std::string text;
    const char* messagePart;
    size_t offset;
};

// One level, <dict><key>k</key>, is 18 bytes long. Level 257 therefore starts at byte 256 * 18 =
// 4608, which is the offset expected of both cases that nest too deep, however much input follows.
std::string nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<dict><key>k</key>";
    return s + "<true/>";  // never closed: the depth check must fire first
}

TEST(Plist, RejectsMalformedAndHostileInput) {
    // Offsets point at the place that explains the error, which is not always where reading
    // stopped. A bad number is reported where its text starts, so <integer>12a gives 9, and a key
    // without a value at the key itself, so <dict><key>k</key> gives 6. An unclosed array is
    // reported at the end of the input, so <array><true/> gives 14.
    const std::vector<BadCase> cases = {
        {"empty input", "", "no root element", 0},
        {"only a prolog", "<?xml version=\"1.0\"?>  ", "no root element", 23},
        {"plain text", "hello", "expected an element", 0},
        {"unclosed string", "<string>abc", "unclosed <string>", 8},
        {"unclosed array", "<array><true/>", "unclosed <array>", 14},
        {"unclosed start tag", "<array", "unclosed tag", 6},
        {"mismatched tag", "<array><string>x</array>", "mismatched tag </array>", 16},
        {"mismatched root end", "<plist><true/></dict>", "mismatched tag </dict>", 14},
        {"integer with letters", "<integer>12a</integer>", "bad integer", 9},
        {"empty integer", "<integer/>", "bad integer", 10},
        {"integer with a fraction", "<integer>1.5</integer>", "bad integer", 9},
        {"integer one above the maximum", "<integer>9223372036854775808</integer>",
         "integer out of range", 9},
        {"integer one below the minimum", "<integer>-9223372036854775809</integer>",
         "integer out of range", 9},
        {"integer with two signs", "<integer>+-1</integer>", "bad integer", 9},
        {"bad real", "<real>1.2.3</real>", "bad real", 6},
        {"real with two signs", "<real>+-1</real>", "bad real", 6},
        {"real out of range", "<real>1e999</real>", "real out of range", 6},
        {"dict value without key", "<dict><string>v</string></dict>", "without a <key>", 6},
        {"key without value", "<dict><key>k</key></dict>", "<key> without a value", 6},
        {"key at end of input", "<dict><key>k</key>", "<key> without a value", 6},
        {"key outside a dict", "<key>k</key>", "<key> outside a dict", 0},
        {"text inside a dict", "<dict>oops</dict>", "text inside <dict>", 6},
        {"text inside an array", "<array>1</array>", "text inside <array>", 7},
        {"text inside true", "<true>yes</true>", "text inside <true>", 6},
        {"unknown element", "<plist><float>1</float></plist>", "unknown element <float>", 7},
        {"element inside a string", "<string><b>x</b></string>", "element inside <string>", 8},
        {"unknown entity", "<string>&nbsp;</string>", "unknown entity", 8},
        {"ampersand without semicolon", "<string>a & b</string>", "bad entity", 10},
        {"character reference zero", "<string>&#0;</string>", "bad character reference", 8},
        {"character reference surrogate", "<string>&#xD800;</string>", "bad character reference",
         8},
        {"character reference too big", "<string>&#x110000;</string>", "bad character reference",
         8},
        {"character reference empty", "<string>&#x;</string>", "bad character reference", 8},
        {"unclosed comment", "<plist><!-- x", "unclosed comment", 7},
        {"unclosed prolog", "<?xml version", "unclosed <?...?>", 0},
        {"DTD internal subset", "<!DOCTYPE plist [<!ENTITY a \"b\">]><plist/>", "internal subset",
         16},
        {"unclosed doctype", "<!DOCTYPE plist \"x>\"", "unclosed <!DOCTYPE>", 0},
        {"two doctypes", "<!DOCTYPE a><!DOCTYPE b><true/>", "second <!DOCTYPE>", 12},
        {"empty plist", "<plist version=\"1.0\"/>", "holds no value", 0},
        {"plist with nothing inside", "<plist> </plist>", "holds no value", 0},
        {"two values in the plist", "<plist><true/><true/></plist>", "expected </plist>", 14},
        {"two bare roots", "<true/><false/>", "content after the root element", 7},
        {"garbage after the root", "<plist><true/></plist>x", "content after the root element", 22},
        {"unclosed attribute", "<plist version=\"1.0><true/>", "unclosed attribute value", 15},
        {"attribute without value", "<plist version><true/></plist>", "expected '='", 14},
        {"nesting one past the limit", nested(257), "nesting too deep", 256 * 18},
        {"hostile nesting depth", nested(100000), "nesting too deep", 256 * 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlistValue v;
        // Preset to a type other than None, so the check below proves that a failed parse resets
        // the value.
        v.type = Type::String;
        std::string error;
        ASSERT_FALSE(eng::parsePlist(c.text, v, error));
        EXPECT_EQ(v.type, Type::None);
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
        // Matching the end of the message, with the words before the number, pins the whole
        // offset: an expected 8 is not satisfied by 18 or by 80.
        EXPECT_TRUE(error.ends_with(" at byte " + std::to_string(c.offset))) << error;
    }
}

// Multi-megabyte files read in one pass; a slow (quadratic) reader would time out here.
TEST(Plist, ReadsHugeInputs) {
    // Gives one string built from 1,000,000 bytes of entities, an array with 4,000,000 bytes of
    // items, and a dict with 200,000 different keys.
    const size_t n = 200'000;
    std::string entities = "<string>";
    std::string items = "<array>";
    std::string keys = "<dict>";
    for (size_t i = 0; i < n; ++i) {
        entities += "&amp;";
        items += "<integer>7</integer>";
        // The index makes each key unique. With repeated keys the last would win and the dict
        // would end up smaller than n.
        keys += "<key>" + std::to_string(i) + "</key><true/>";
    }
    entities += "</string>";
    items += "</array>";
    keys += "</dict>";

    PlistValue v;
    std::string error;
    ASSERT_TRUE(eng::parsePlist(entities, v, error)) << error;
    // Each five-byte entity must shrink to one character, so the result has exactly n of them.
    EXPECT_EQ(v.str, std::string(n, '&'));
    ASSERT_TRUE(eng::parsePlist(items, v, error)) << error;
    EXPECT_EQ(v.array.size(), n);
    ASSERT_TRUE(eng::parsePlist(keys, v, error)) << error;
    EXPECT_EQ(v.dict.size(), n);
    // A comment of 1,600,000 dashes that never closes. Every pair of dashes looks like the start
    // of its end, so the search must move on without rescanning the rest.
    EXPECT_FALSE(eng::parsePlist("<plist><!--" + std::string(8 * n, '-'), v, error));
}

TEST(Plist, LoadsFilesAndReportsMissingOnes) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "bh_plist_test_load.plist").string();
    {
        // The inner scope closes the stream, which flushes the text to disk before the file is
        // loaded.
        std::ofstream out(path, std::ios::binary);
        out << wrap("<dict><key>n</key><integer>5</integer></dict>");
    }
    PlistValue v;
    std::string error;
    ASSERT_TRUE(eng::loadPlistFile(path, v, error)) << error;
    EXPECT_EQ(v.find("n")->integer, 5);
    // Removing the file cleans up and also sets up the next step, where the same path has to fail.
    std::remove(path.c_str());

    EXPECT_FALSE(eng::loadPlistFile(path, v, error));
    // v still held the dict from the first load, so None shows that a file that cannot be read
    // resets the value too.
    EXPECT_EQ(v.type, Type::None);
    EXPECT_NE(error.find(path), std::string::npos);
}

// The fuzz seeds double as regression inputs: each must give a value or an
// error with an offset, and the well-formed seeds must read as well-formed.
TEST(Plist, FuzzCorpusReplays) {
    const std::filesystem::path dir = BREWHAVEN_SOURCE_DIR "/tests/fuzz/corpus";
    // Checked first because the directory iterator throws when the directory does not exist.
    ASSERT_TRUE(std::filesystem::is_directory(dir));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().string());
        ++files;
        PlistValue v;
        std::string error;
        bool ok = eng::loadPlistFile(entry.path().string(), v, error);
        if (ok) {
            // Success must come with a real value: true together with type None would be a
            // contradiction.
            EXPECT_NE(v.type, Type::None);
        } else {
            EXPECT_NE(error.find(" at byte "), std::string::npos) << error;
        }
        const std::string name = entry.path().filename().string();
        // These four seeds must parse. The others may go either way, as long as the outcome is
        // consistent, so a new malformed seed needs no entry here.
        if (name == "catalogue.plist" || name == "sheet.plist" || name == "scalars.plist" ||
            name == "bare_root.plist") {
            EXPECT_TRUE(ok) << error;
        }
    }
    // Without this, an empty directory would pass with nothing replayed.
    EXPECT_GT(files, 0);
}

TEST(Plist, CatalogueSeedReadsAsExpected) {
    PlistValue v;
    std::string error;
    ASSERT_TRUE(
        eng::loadPlistFile(BREWHAVEN_SOURCE_DIR "/tests/fuzz/corpus/catalogue.plist", v, error))
        << error;
    const PlistValue* android = v.find("Android");
    // Fatal, as is the size check below, because the lines after them follow the pointer and index
    // the array.
    ASSERT_NE(android, nullptr);
    ASSERT_EQ(android->array.size(), 1u);
    // The ampersands must arrive as single characters. The reader refuses a bare one inside a
    // string, so this also covers decoding in text that comes from a file.
    EXPECT_EQ(android->array[0].find("Title")->str, "Bean & Leaf");
    EXPECT_EQ(android->array[0].find("Link")->str, "https://example.com/store?id=1&ref=menu");
    EXPECT_EQ(v.find("iOS")->type, Type::Array);
}

}  // namespace
