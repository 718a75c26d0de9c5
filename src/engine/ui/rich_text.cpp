/*
 * Parses colour tags in three passes: Tokenise cuts the text into plain pieces and well-formed
 * tags, Match pairs each closing tag with the nearest open one, and ParseRichText replays the
 * tokens with a stack of colours to build runs. Tokens keep their source text, so a tag left
 * without a partner can be shown exactly as written. StripRichText goes through the same passes,
 * so it agrees with what is displayed.
 */
#include "engine/ui/rich_text.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {
struct Token {
    enum Kind { Text, Open, Close } kind;
    std::string source;
    std::optional<Color> color;
    // Set by Match for both halves of a pair; stays false for text and for lone tags.
    bool matched = false;
};

// The value of a hex digit in either case, or -1 for any other character.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::vector<Token> Tokenise(std::string_view s) {
    std::vector<Token> out;
    auto addText = [&](std::string_view t) {
        if (t.empty()) return;
        // Joins neighbouring text, since a '<' that starts no tag splits it: "a<b" is read as "a"
        // and "<b" but gives one token.
        if (!out.empty() && out.back().kind == Token::Text) out.back().source += t;
        else out.push_back({Token::Text, std::string(t), std::nullopt});
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            const size_t end = s.find('>', i);
            if (end != std::string_view::npos) {
                const std::string_view tag = s.substr(i, end - i + 1);
                if (tag == "</color>") {
                    out.push_back({Token::Close, std::string(tag), std::nullopt});
                    i = end + 1;
                    continue;
                }
                if (tag.starts_with("<color=")) {
                    // Skips the 7 characters of "<color=" and drops the final '>': "<color=red>"
                    // has 11 characters, so 3 are taken, "red".
                    std::string_view value = tag.substr(7, tag.size() - 8);
                    // Quotes are removed just when both ends carry the same one; a mismatched pair
                    // stays in the value and fails to parse as a colour.
                    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                        value = value.substr(1, value.size() - 2);
                    if (auto c = ParseColorTagValue(value)) {
                        out.push_back({Token::Open, std::string(tag), c});
                        i = end + 1;
                        continue;
                    }
                }
            }
        }
        // The search starts after i, so a rejected '<' is consumed as text and the loop moves on.
        const size_t next = s.find('<', i + 1);
        addText(s.substr(i, next == std::string_view::npos ? std::string_view::npos : next - i));
        i = next == std::string_view::npos ? s.size() : next;
    }
    return out;
}

// In "<color=red>a<color=blue>b</color>" the close pairs with blue. Red stays unmatched, so the
// result is "<color=red>a" uncoloured and "b" in blue.
void Match(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Open) open.push_back(i);
        else if (tokens[i].kind == Token::Close && !open.empty()) {
            tokens[open.back()].matched = true;
            tokens[i].matched = true;
            open.pop_back();
        }
    }
}
}  // namespace

std::optional<Color> ParseColorTagValue(std::string_view v) {
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return std::nullopt;
        std::array<float, 4> c{1, 1, 1, 1};
        // Each k reads two digits: "#FF8000" fills red, green and blue with 1, 128/255 and 0, and
        // alpha keeps its default of 1. Nine characters fill alpha as well.
        for (size_t k = 0; k * 2 + 1 < v.size(); ++k) {
            const int hi = Hex(v[1 + k * 2]), lo = Hex(v[2 + k * 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    static const std::pair<const char*, Color> kNames[] = {
        {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},      {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"cyan", {0, 1, 1, 1}},       {"magenta", {1, 0, 1, 1}},       {"orange", {1, 0.65f, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"lime", {0, 1, 0, 1}},
    };
    // Names are compared exactly, so "Red" is not recognised, although hex digits may be in either
    // case.
    for (const auto& [name, color] : kNames)
        if (v == name) return color;
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<Token> tokens = Tokenise(text);
    Match(tokens);
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    auto add = [&](const std::string& s) {
        if (s.empty()) return;
        const std::optional<Color> c = stack.empty() ? std::nullopt : std::optional<Color>(stack.back());
        // Text in the colour of the previous run extends it, so neighbouring runs differ in colour
        // and no run is empty.
        if (!runs.empty() && runs.back().color == c) runs.back().text += s;
        else runs.push_back({s, c});
    };
    for (const Token& t : tokens) {
        if (t.kind == Token::Text || !t.matched) add(t.source);
        else if (t.kind == Token::Open) stack.push_back(*t.color);
        else stack.pop_back();
    }
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& r : ParseRichText(text)) out += r.text;
    return out;
}

}  // namespace engine
