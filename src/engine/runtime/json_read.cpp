#include "engine/runtime/json_read.h"

#include "engine/runtime/engine.h"
#include "engine/runtime/json_quick_parse.h"

#include <fmt/core.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <system_error>

namespace engine {

using nlohmann::json;

namespace {

// Builds the document as the library's own reader does, and keeps track of where it is (the
// "name" of each enclosing object and the field being read) so that a problem can say so.
class Reader {
public:
    Reader(json& out, const std::string& source) : dom_(out, true), source_(source) {}

    bool null() { return dom_.null(); }
    bool boolean(bool b) { return dom_.boolean(b); }
    bool number_integer(json::number_integer_t i) { return dom_.number_integer(i); }
    bool number_unsigned(json::number_unsigned_t u) { return dom_.number_unsigned(u); }
    bool number_float(json::number_float_t d, const json::string_t& text) {
        if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) Fail(fmt::format("the number {} is out of range", text));
        return dom_.number_float(d, text);
    }
    bool string(json::string_t& s) {
        if (!frames_.empty() && frames_.back().object && frames_.back().key == "name") frames_.back().name = s;
        return dom_.string(s);
    }
    bool binary(json::binary_t& b) { return dom_.binary(b); }
    bool start_object(std::size_t n) {
        Enter(true);
        return dom_.start_object(n);
    }
    bool key(json::string_t& k) {
        frames_.back().key = k;
        return dom_.key(k);
    }
    bool end_object() {
        frames_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) {
        Enter(false);
        return dom_.start_array(n);
    }
    bool end_array() {
        frames_.pop_back();
        return dom_.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
        if (e.id == 406) Fail(fmt::format("the number {} is out of range", token));
        Fail(fmt::format("not valid JSON at byte {}: {}", position, e.what()));
        return false;
    }

private:
    struct Frame {
        bool object;
        std::string name, key;
    };

    void Enter(bool object) {
        if (frames_.size() >= static_cast<std::size_t>(kMaxJsonDepth))
            Fail(fmt::format("nested more than {} levels deep", kMaxJsonDepth));
        frames_.push_back({object, {}, {}});
    }

    [[noreturn]] void Fail(const std::string& message) const {
        std::string object, field;
        for (const Frame& f : frames_) {
            // A scene file's own name is not part of its objects' paths.
            const bool sceneRoot = &f == &frames_.front() && f.key == "objects";
            if (!f.name.empty() && !sceneRoot) object += (object.empty() ? "" : "/") + f.name;
            if (f.object) field = f.key;
        }
        std::string where = source_;
        if (!object.empty()) where += ": object '" + object + "'";
        if (!field.empty()) where += ": field '" + field + "'";
        throw ContentError(where + ": " + message);
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    const std::string& source_;
    std::vector<Frame> frames_;
};

}  // namespace

json ReadJsonText(const std::string& text, const std::string& source) {
    // Well-formed content takes the quick reader; anything it turns down is read again here,
    // keeping track of where the reader is, so that the problem is named.
    if (std::optional<json> quick = QuickParseJson(text, kMaxJsonDepth)) return std::move(*quick);
    json document;
    Reader reader(document, source);
    json::sax_parse(text, &reader);
    return document;
}

json ReadJsonFile(const std::filesystem::path& file) { return ReadJsonText(ReadJsonFileText(file), file.string()); }

std::string ReadJsonFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string() + ": cannot be read");
    // Read straight into one text: the gameplay scene is some 400 KB.
    std::string text;
    std::error_code sizeUnknown;
    if (const auto size = std::filesystem::file_size(file, sizeUnknown); !sizeUnknown && size > 0) {
        text.resize(size);
        in.read(text.data(), static_cast<std::streamsize>(size));
        text.resize(static_cast<size_t>(in.gcount()));
    }
    // Whatever the size did not tell (a file still growing, one of no known size).
    char buffer[64 * 1024];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) text.append(buffer, static_cast<size_t>(in.gcount()));
    if (in.bad()) throw ContentError(file.string() + ": cannot be read");
    return text;
}

namespace {
void FreeFromLeaves(json& j, int depth) {
    // Deeper nesting than content may have is left to the library's destructor, which takes any.
    if (depth > kMaxJsonDepth) return;
    if (json::object_t* members = j.get_ptr<json::object_t*>()) {
        for (auto& [key, value] : *members) FreeFromLeaves(value, depth + 1);
        members->clear();
    } else if (json::array_t* items = j.get_ptr<json::array_t*>()) {
        for (json& item : *items) FreeFromLeaves(item, depth + 1);
        items->clear();
    }
}
}  // namespace

void FreeJson(json& document) {
    FreeFromLeaves(document, 0);
    document = nullptr;
}

double JsonNumber(const json& object, const char* key, double fallback, double lo, double hi) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) throw std::runtime_error(fmt::format("field '{}': expected a number", key));
    const double d = it->get<double>();
    if (!(d >= lo && d <= hi))
        throw std::runtime_error(fmt::format("field '{}': {} is outside {} to {}", key, d, lo, hi));
    return d;
}

int JsonInt(const json& object, const char* key, int fallback, int lo, int hi) {
    const double d = JsonNumber(object, key, fallback, lo, hi);
    if (d != std::floor(d)) throw std::runtime_error(fmt::format("field '{}': expected a whole number", key));
    return static_cast<int>(d);
}

}  // namespace engine
