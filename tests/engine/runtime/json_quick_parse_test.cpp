#include "engine/runtime/content_json.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/json_quick_parse.h"
#include "engine/runtime/json_read.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

using nlohmann::json;

// The library's own reader is the reference: the same document, down to each number's kind.
void ExpectSameAsLibrary(const std::string& text) {
    const std::optional<json> quick = QuickParseJson(text, kMaxJsonDepth);
    ASSERT_TRUE(quick.has_value()) << text;
    const json reference = json::parse(text);
    EXPECT_EQ(*quick, reference) << text;
    EXPECT_EQ(quick->dump(), reference.dump()) << text;
    // The loaders' own document holds the same, member order and number kinds included.
    const json content = ToLibraryJson(ContentJsonDoc::FromText(text, "case.json")->root());
    EXPECT_EQ(content, reference) << text;
    EXPECT_EQ(content.dump(), reference.dump()) << text;
}

// What the quick readers turn down comes out of the loaders' reader as out of the slow one: the
// same document, or the same message.
void ExpectSameAsSlowReader(const std::string& text) {
    std::string slow, content;
    json slowDocument, contentDocument;
    try {
        slowDocument = ReadJsonText(text, "case.json");
    } catch (const ContentError& e) {
        slow = e.what();
    }
    try {
        contentDocument = ToLibraryJson(ContentJsonDoc::FromText(text, "case.json")->root());
    } catch (const ContentError& e) {
        content = e.what();
    }
    EXPECT_EQ(content, slow) << text;
    EXPECT_EQ(contentDocument, slowDocument) << text;
}

TEST(QuickParseJsonTest, ReadsWhatTheLibraryReads) {
    const char* cases[] = {
        "0", "-0", "17", "-17", "18446744073709551615", "18446744073709551616", "-9223372036854775808",
        "-9223372036854775809", "0.1", "-2.5e-3", "1E+2", "3.4028234663852886e38", "1e-30",
        // Short decimals (a quick path of their own) and the first ones too long for it.
        "-0.0", "0.3", "-1.1", "2.675", "123456789.012345", "0.000000000000001", "1234567890.1234567",
        "0.30000000000000004", "-99999999999999.9",
        "true", "false", "null", "\"\"", " [ ] ", "{}", "[1, [2, [3]], {\"a\": {}}]",
        R"("a\"b\\c\/d\b\f\n\r\t")", R"("\u0041\u00e9\u4e2d\ud83d\ude00")", "\"\xE5\xBC\x80\xE5\xA7\x8B \xF0\x9F\x98\x80\"",
        R"({"k": 1, "k": [2]})", R"({"b": 1, "a": 2, "name": "x y"})",
        // Members out of order and repeated, in objects large enough to be sorted another way.
        R"({"k": 1, "j": 2, "k": 3, "a": {"z": 0, "y": [1], "z": 2}, "": 4, "\u00e9": 5, "e": 6, "k": 7})",
        R"({"p": 0, "o": 1, "n": 2, "m": 3, "l": 4, "k": 5, "j": 6, "i": 7, "h": 8, "g": 9, "f": 10, "e": 11,
            "d": 12, "c": 13, "b": 14, "a": 15, "pp": 16, "oo": 17, "nn": 18, "mm": 19, "ll": 20, "kk": 21, "jj": 22,
            "ii": 23, "hh": 24, "gg": 25, "ff": 26, "ee": 27, "dd": 28, "cc": 29, "bb": 30, "aa": 31, "a": 32, "p": 33})", "\n\t{\r\n\"x\" :\t-1 }\n",
        // Long strings and runs of spaces, which are read sixteen bytes at a time.
        "\"abcdefghijklmnopqrstuvwxyz0123456789\"", "\"abcdefghijklmnop\\\"qrstuvwxyz\\n0123456789\"",
        "\"abcdefghijklmnopq\xE5\xBC\x80rstuvwxyz\"", "[                                 1,                  \n  2]",
    };
    for (const char* text : cases) ExpectSameAsLibrary(text);
}

TEST(QuickParseJsonTest, TurnsDownWhatTheSlowReaderMustName) {
    const char* cases[] = {
        "", " ", "01", "1.", ".5", "-", "+1", "1e", "1e+", "0x10", "[1,]", "[1 2]", "{\"a\":1,}", "{a:1}",
        "{\"a\" 1}", "[", "]", "\"open", "tru", "nul", "[] []", "1 2", "\"\x01\"", "\"\\x\"", "\"\\u12\"",
        "\"\\udc00\"", "\"\\ud800\"", "\"\\ud800\\u0041\"", "\"\xC0\x80\"", "\"\xED\xA0\x80\"", "\"\xF5\x80\x80\x80\"",
        "\"\xE5\xBC\"", "\xEF\xBB\xBF{}", "1e39", "-1e39", "1e400", "NaN", "Infinity", "// c\n{}",
        "\"abcdefghijklmnopqrstu\x01vwxyz\"", "\"abcdefghijklmnopqrstuvwxyz0123456789",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(QuickParseJson(text, kMaxJsonDepth).has_value()) << text;
        ExpectSameAsSlowReader(text);
    }
}

TEST(QuickParseJsonTest, NestsUpToTheDepthLimit) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(QuickParseJson(nested(kMaxJsonDepth), kMaxJsonDepth).has_value());
    EXPECT_FALSE(QuickParseJson(nested(kMaxJsonDepth + 1), kMaxJsonDepth).has_value());
    // And the slow reader, which the content reader falls back to, names the limit.
    EXPECT_THROW(ReadJsonText(nested(kMaxJsonDepth + 1), "deep.json"), std::exception);
    EXPECT_EQ(ReadJsonText(nested(kMaxJsonDepth), "deep.json"), json::parse(nested(kMaxJsonDepth)));
    ExpectSameAsSlowReader(nested(kMaxJsonDepth));
    ExpectSameAsSlowReader(nested(kMaxJsonDepth + 1));
}

// Documents made in code may nest deeper than content can: freeing one must not recurse that deep.
TEST(FreeJsonTest, LeavesNullAtAnyDepth) {
    json deep = json::array();
    for (int i = 0; i < 200000; ++i) deep = json::array({std::move(deep), {{"k", "a string longer than sixteen"}}});
    FreeJson(deep);
    EXPECT_TRUE(deep.is_null());
    json doc = json::parse(R"({"a": [1, {"b": [2, "x"]}], "c": {"d": null}})");
    FreeJson(doc);
    EXPECT_TRUE(doc.is_null());
}

// Every file the game ships reads the same both ways.
TEST(QuickParseJsonTest, ReadsTheGamesContentAsTheLibraryDoes) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(KESTRUNE_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(entry.path().string());
        ExpectSameAsLibrary(text.str());
        ++files;
    }
    EXPECT_GT(files, 50);
}

}  // namespace
}  // namespace engine
