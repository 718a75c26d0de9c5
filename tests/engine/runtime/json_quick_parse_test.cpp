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
        R"({"k": 1, "k": [2]})", R"({"b": 1, "a": 2, "name": "x y"})", "\n\t{\r\n\"x\" :\t-1 }\n",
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
    for (const char* text : cases) EXPECT_FALSE(QuickParseJson(text, kMaxJsonDepth).has_value()) << text;
}

TEST(QuickParseJsonTest, NestsUpToTheDepthLimit) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(QuickParseJson(nested(kMaxJsonDepth), kMaxJsonDepth).has_value());
    EXPECT_FALSE(QuickParseJson(nested(kMaxJsonDepth + 1), kMaxJsonDepth).has_value());
    // And the slow reader, which the content reader falls back to, names the limit.
    EXPECT_THROW(ReadJsonText(nested(kMaxJsonDepth + 1), "deep.json"), std::exception);
    EXPECT_EQ(ReadJsonText(nested(kMaxJsonDepth), "deep.json"), json::parse(nested(kMaxJsonDepth)));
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
