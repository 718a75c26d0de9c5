#include "engine/runtime/content_json.h"

#include "engine/runtime/engine.h"
#include "engine/runtime/json_read.h"
#include "engine/runtime/json_scanner.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <limits>

namespace engine {

using Kind = ContentJsonNode::Kind;

double ContentJson::Number() const {
    switch (node_->kind) {
    case Kind::Signed: return static_cast<double>(node_->i);
    case Kind::Unsigned: return static_cast<double>(node_->u);
    default: return node_->d;
    }
}

std::string_view ContentJson::String() const {
    return doc_->Span(node_->span.at, node_->span.size);
}

std::string_view ContentJson::Key() const { return doc_->Span(node_->keyAt, node_->keySize); }

ContentJson ContentJson::operator[](size_t i) const { return {doc_, &doc_->nodes()[node_->span.at + i]}; }

ContentJson ContentJson::Find(std::string_view key) const {
    if (!IsObject()) return {};
    // There are rarely more than a dozen members; most keys differ in length.
    for (size_t i = 0, n = size(); i < n; ++i) {
        const ContentJson member = (*this)[i];
        if (member.Key() == key) return member;
    }
    return {};
}

const char* ContentJson::TypeName() const {
    switch (node_->kind) {
    case Kind::Null: return "null";
    case Kind::Boolean: return "boolean";
    case Kind::Signed:
    case Kind::Unsigned:
    case Kind::Float: return "number";
    case Kind::String: return "string";
    case Kind::Array: return "array";
    case Kind::Object: return "object";
    }
    return "null";
}

// Builds a document bottom-up: each item goes on a stack, and when its list closes the list's
// items move from the stack into the document side by side.
class ContentJsonBuilder {
public:
    // `text` is what the strings found in it stand in.
    explicit ContentJsonBuilder(size_t textSize, std::unique_ptr<char[]> text = nullptr)
        : doc_(std::make_unique<ContentJsonDoc>()) {
        doc_->text_ = std::move(text);
        // Content runs to some 25 bytes of text a node and two thirds of its bytes are spaces.
        doc_->nodes_.reserve(textSize / 24 + 1);
        doc_->strings_.reserve(textSize / 64 + 1);
        stack_.reserve(256);
    }

    std::string& strings() { return doc_->strings_; }
    ContentJsonNode& Push(Kind kind) {
        ContentJsonNode& n = stack_.emplace_back();
        n.kind = kind;
        return n;
    }
    size_t Mark() const { return stack_.size(); }
    void SetKey(std::uint32_t at, std::uint32_t size) {
        stack_.back().keyAt = at;
        stack_.back().keySize = size;
    }

    // Closes the list whose items are on the stack from `mark` on.
    void Close(Kind kind, size_t mark) {
        auto first = stack_.begin() + static_cast<std::ptrdiff_t>(mark);
        if (kind == Kind::Object) first = SortMembers(first);
        ContentJsonNode list;
        list.kind = kind;
        list.span.at = static_cast<std::uint32_t>(doc_->nodes_.size());
        list.span.size = static_cast<std::uint32_t>(stack_.end() - first);
        doc_->nodes_.insert(doc_->nodes_.end(), first, stack_.end());
        stack_.resize(mark);
        stack_.push_back(list);
    }

    std::unique_ptr<ContentJsonDoc> Finish() {
        doc_->nodes_.push_back(stack_.back());
        return std::move(doc_);
    }

private:
    // Keys in the order of the library's tree (bytes compared unsigned, a prefix first), compared
    // in line: most differ in their first byte.
    bool KeyLess(const ContentJsonNode& a, const ContentJsonNode& b) const {
        const auto* x = reinterpret_cast<const unsigned char*>(doc_->Span(a.keyAt, a.keySize).data());
        const auto* y = reinterpret_cast<const unsigned char*>(doc_->Span(b.keyAt, b.keySize).data());
        for (std::uint32_t i = 0, n = std::min(a.keySize, b.keySize); i < n; ++i)
            if (x[i] != y[i]) return x[i] < y[i];
        return a.keySize < b.keySize;
    }

    // Puts the members from `first` on in key order, keeping only the last of repeated keys, as
    // the library's tree holds them; returns where the members now start.
    std::vector<ContentJsonNode>::iterator SortMembers(std::vector<ContentJsonNode>::iterator first) {
        const auto end = stack_.end();
        const auto less = [this](const ContentJsonNode& a, const ContentJsonNode& b) { return KeyLess(a, b); };
        // Stable, so that repeated keys stay in the order they came.
        if (end - first > 32) {
            std::stable_sort(first, end, less);
        } else {
            for (auto at = first + 1; at < end; ++at) {
                if (!less(*at, at[-1])) continue;
                const ContentJsonNode moving = *at;
                auto back = at;
                for (; back != first && less(moving, back[-1]); --back) *back = back[-1];
                *back = moving;
            }
        }
        const auto same = [&](const ContentJsonNode& a, const ContentJsonNode& b) { return !less(a, b); };
        if (std::adjacent_find(first, end, same) == end) return first;
        // Of a run of equal keys the last stands: move each kept member up over the ones before.
        auto out = end;
        for (auto at = end; at != first;) {
            --at;
            if (out != end && same(*at, *out)) continue;
            *--out = *at;
        }
        return out;
    }

    std::unique_ptr<ContentJsonDoc> doc_;
    std::vector<ContentJsonNode> stack_;
};

namespace {

using json_scan::ScannedNumber;

class ContentParser : public json_scan::Scanner {
public:
    ContentParser(std::string_view text, int maxDepth, ContentJsonBuilder& out) : Scanner(text, maxDepth), out_(out) {}

    bool Document() {
        SkipSpace();
        if (!Value(0)) return false;
        SkipSpace();
        return p_ == end_;
    }

private:
    bool Value(int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
        case '{': return List(Kind::Object, '}', depth + 1);
        case '[': return List(Kind::Array, ']', depth + 1);
        case '"': {
            std::uint32_t at = 0, size = 0;
            if (!StringSpan(at, size)) return false;
            ContentJsonNode& n = out_.Push(Kind::String);
            n.span.at = at;
            n.span.size = size;
            return true;
        }
        case 't': out_.Push(Kind::Boolean).boolean = true; return Literal("true");
        case 'f': out_.Push(Kind::Boolean); return Literal("false");
        case 'n': out_.Push(Kind::Null); return Literal("null");
        default: {
            ScannedNumber number;
            if (!Number(number)) return false;
            switch (number.kind) {
            case ScannedNumber::Signed: out_.Push(Kind::Signed).i = number.i; break;
            case ScannedNumber::Unsigned: out_.Push(Kind::Unsigned).u = number.u; break;
            case ScannedNumber::Float: out_.Push(Kind::Float).d = number.d; break;
            }
            return true;
        }
        }
    }

    bool List(Kind kind, char close, int depth) {
        if (depth > maxDepth_) return false;
        const size_t mark = out_.Mark();
        const bool read = Items(close, [&] {
            if (kind == Kind::Array) return Value(depth);
            std::uint32_t at = 0, size = 0;
            if (p_ == end_ || *p_ != '"' || !StringSpan(at, size)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            if (!Value(depth)) return false;
            out_.SetKey(at, size);
            return true;
        });
        if (!read) return false;
        out_.Close(kind, mark);
        return true;
    }

    // The string at p_: one with nothing to unescape is a span of the text, any other is read
    // into the document's strings.
    bool StringSpan(std::uint32_t& at, std::uint32_t& size) {
        const char* run = p_ + 1;
        const char* runEnd = PlainRunEnd(run, end_);
        if (runEnd != end_ && *runEnd == '"') {
            at = ContentJsonDoc::kInText | static_cast<std::uint32_t>(run - begin_);
            size = static_cast<std::uint32_t>(runEnd - run);
            p_ = runEnd + 1;
            return true;
        }
        std::string& strings = out_.strings();
        const size_t from = strings.size();
        if (!String(strings)) return false;
        at = static_cast<std::uint32_t>(from);
        size = static_cast<std::uint32_t>(strings.size() - from);
        return true;
    }

    const char* begin_ = p_;
    ContentJsonBuilder& out_;
};

void Emit(const nlohmann::json& j, ContentJsonBuilder& out) {
    using T = nlohmann::json::value_t;
    switch (j.type()) {
    case T::boolean: out.Push(Kind::Boolean).boolean = j.get<bool>(); break;
    case T::number_integer: out.Push(Kind::Signed).i = j.get<std::int64_t>(); break;
    case T::number_unsigned: out.Push(Kind::Unsigned).u = j.get<std::uint64_t>(); break;
    case T::number_float: out.Push(Kind::Float).d = j.get<double>(); break;
    case T::string: {
        std::string& strings = out.strings();
        const size_t at = strings.size();
        strings += j.get_ref<const std::string&>();
        ContentJsonNode& n = out.Push(Kind::String);
        n.span.at = static_cast<std::uint32_t>(at);
        n.span.size = static_cast<std::uint32_t>(strings.size() - at);
        break;
    }
    case T::array: {
        const size_t mark = out.Mark();
        for (const auto& item : j) Emit(item, out);
        out.Close(Kind::Array, mark);
        break;
    }
    case T::object: {
        const size_t mark = out.Mark();
        for (const auto& [key, value] : j.items()) {
            std::string& strings = out.strings();
            const size_t at = strings.size();
            strings += key;
            const size_t size = strings.size() - at;
            Emit(value, out);
            out.SetKey(static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(size));
        }
        out.Close(Kind::Object, mark);
        break;
    }
    default: out.Push(Kind::Null); break;
    }
}

}  // namespace

std::unique_ptr<ContentJsonDoc> ContentJsonDoc::FromText(std::string_view text, const std::string& source) {
    std::unique_ptr<char[]> copy(new char[text.size()]);
    std::copy(text.begin(), text.end(), copy.get());
    return FromOwnedText(std::move(copy), text.size(), source);
}

std::unique_ptr<ContentJsonDoc> ContentJsonDoc::FromOwnedText(std::unique_ptr<char[]> text, size_t size,
                                                              const std::string& source) {
    // Offsets into the document are 31-bit; no content file comes near that.
    if (size >= kInText) throw ContentError(source + ": too large to read");
    const std::string_view view(text.get(), size);
    ContentJsonBuilder out(size, std::move(text));
    ContentParser parser(view, kMaxJsonDepth, out);
    if (parser.Document()) return out.Finish();
    // What the quick reader turns down is read the slow way, which names what is wrong (or
    // takes what only it takes, such as a byte-order mark).
    nlohmann::json document = ReadJsonText(std::string(view), source);
    FreeJsonOnExit free(document);
    return FromLibrary(document);
}

std::unique_ptr<ContentJsonDoc> ContentJsonDoc::FromFile(const std::filesystem::path& file) {
    // Read into memory that is not cleared first: the reader looks at every byte once anyway.
    std::ifstream in(file, std::ios::binary);
    std::error_code sizeUnknown;
    const auto size = std::filesystem::file_size(file, sizeUnknown);
    if (!in || sizeUnknown || size == 0 || size >= kInText) return FromText(ReadJsonFileText(file), file.string());
    std::unique_ptr<char[]> text(new char[size]);
    in.read(text.get(), static_cast<std::streamsize>(size));
    if (in.bad() || static_cast<std::uintmax_t>(in.gcount()) != size || in.peek() != std::char_traits<char>::eof())
        return FromText(ReadJsonFileText(file), file.string());
    return FromOwnedText(std::move(text), size, file.string());
}

std::unique_ptr<ContentJsonDoc> ContentJsonDoc::FromLibrary(const nlohmann::json& document) {
    ContentJsonBuilder out(0);
    Emit(document, out);
    return out.Finish();
}

nlohmann::json ToLibraryJson(ContentJson node) {
    if (!node) return nullptr;
    switch (node.kind()) {
    case Kind::Null: return nullptr;
    case Kind::Boolean: return node.Boolean();
    case Kind::Signed: return node.Signed();
    case Kind::Unsigned: return node.Unsigned();
    case Kind::Float: return node.Float();
    case Kind::String: return std::string(node.String());
    case Kind::Array: {
        nlohmann::json out = nlohmann::json::array();
        for (size_t i = 0; i < node.size(); ++i) out.push_back(ToLibraryJson(node[i]));
        return out;
    }
    case Kind::Object: {
        nlohmann::json out = nlohmann::json::object();
        for (size_t i = 0; i < node.size(); ++i) out[std::string(node[i].Key())] = ToLibraryJson(node[i]);
        return out;
    }
    }
    return nullptr;
}

}  // namespace engine
