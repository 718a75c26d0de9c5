/*
 * Parses JSON by recursive descent straight into the caller's document: Document reads one Value,
 * which calls Object or Array, and these call Value again for their contents. The inherited
 * scanner holds the position and the depth limit. Any failure returns false all the way up, and
 * QuickParseJson then drops the half-built document.
 */
#include "engine/runtime/json_quick_parse.h"

#include "engine/runtime/json_scanner.h"

#include <string>

namespace engine {

using nlohmann::json;

namespace {

using json_scan::ScannedNumber;

class QuickParser : public json_scan::Scanner {
public:
    using Scanner::Scanner;

    bool Document(json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        // Text left over after the first value makes the whole document fail.
        return p_ == end_;
    }

private:
    bool Value(json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
        // Depth counts open containers, the outermost being 1. With a limit of 2, [[1]] passes and
        // [[[1]]] is refused.
        case '{': return Object(out, depth + 1);
        case '[': return Array(out, depth + 1);
        case '"': {
            std::string s;
            if (!String(s)) return false;
            out = std::move(s);
            return true;
        }
        // `out` is set before the word is checked, which does no harm as a mismatch discards the
        // document.
        case 't': out = true; return Literal("true");
        case 'f': out = false; return Literal("false");
        case 'n': out = nullptr; return Literal("null");
        default: return Number(out);
        }
    }

    bool Object(json& out, int depth) {
        if (depth > maxDepth_) return false;
        out = json::object();
        // Points into `out`, which must not be reassigned while members are being read.
        json::object_t& members = *out.get_ptr<json::object_t*>();
        return Items('}', [&] {
            std::string key;
            if (p_ == end_ || *p_ != '"' || !String(key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            // The last of repeated keys stands, as with the library's reader.
            return Value(members[std::move(key)], depth);
        });
    }

    bool Array(json& out, int depth) {
        if (depth > maxDepth_) return false;
        out = json::array();
        json::array_t& items = *out.get_ptr<json::array_t*>();
        // Most lists in content are vectors and colours, of two to four numbers.
        items.reserve(4);
        // Each element is finished before the next emplace_back, which may move the earlier ones.
        return Items(']', [&] { return Value(items.emplace_back(), depth); });
    }

    bool Number(json& out) {
        ScannedNumber n;
        if (!Scanner::Number(n)) return false;
        // The library stores these three kinds separately, so the scanned kind is carried over.
        switch (n.kind) {
        case ScannedNumber::Signed: out = n.i; break;
        case ScannedNumber::Unsigned: out = n.u; break;
        case ScannedNumber::Float: out = n.d; break;
        }
        return true;
    }
};

}  // namespace

std::optional<json> QuickParseJson(std::string_view text, int maxDepth) {
    json document;
    QuickParser parser(text, maxDepth);
    if (!parser.Document(document)) return std::nullopt;
    return document;
}

}  // namespace engine
