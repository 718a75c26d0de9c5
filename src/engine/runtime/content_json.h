#pragma once
// A read-only JSON document for the scene and template loaders, lighter than the library's tree:
// every node sits in one array (a container's items side by side) and every string in one
// buffer, so reading a scene file makes a handful of allocations instead of one per node, and
// freeing it is as cheap. It holds what the library's reader would: the same kinds of numbers,
// an object's members in key order with the last of repeated keys standing.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentJsonDoc;

struct ContentJsonNode {
    enum class Kind : std::uint8_t { Null, Boolean, Signed, Unsigned, Float, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::uint32_t keyAt = 0, keySize = 0;  // a member's key, in the document's strings
    union {
        std::int64_t i;
        std::uint64_t u;
        double d;
        struct {
            std::uint32_t at, size;  // a string: in the strings; a list: its items in the nodes
        } span;
    };
    ContentJsonNode() : i(0) {}
};

// A node of a document, or nothing (a member that is not there).
class ContentJson {
public:
    using Kind = ContentJsonNode::Kind;
    ContentJson() = default;
    ContentJson(const ContentJsonDoc* doc, const ContentJsonNode* node) : doc_(doc), node_(node) {}

    explicit operator bool() const { return node_ != nullptr; }
    Kind kind() const { return node_->kind; }
    bool is(Kind k) const { return node_ && node_->kind == k; }
    bool IsObject() const { return is(Kind::Object); }
    bool IsArray() const { return is(Kind::Array); }
    bool IsString() const { return is(Kind::String); }
    bool IsBoolean() const { return is(Kind::Boolean); }
    bool IsNumber() const { return node_ && (node_->kind == Kind::Signed || node_->kind == Kind::Unsigned || node_->kind == Kind::Float); }

    bool Boolean() const { return node_->boolean; }
    std::int64_t Signed() const { return node_->i; }
    std::uint64_t Unsigned() const { return node_->u; }
    double Float() const { return node_->d; }
    // Any number as a double, as the library converts it.
    double Number() const;
    std::string_view String() const;
    // An object member's key.
    std::string_view Key() const;

    // An array's items or an object's members (each with its Key()), in order.
    size_t size() const { return IsArray() || IsObject() ? node_->span.size : 0; }
    ContentJson operator[](size_t i) const;
    // An object's member, or nothing.
    ContentJson Find(std::string_view key) const;

    // The library's name of the kind ("number", "string", ...), for messages that name it.
    const char* TypeName() const;

    const ContentJsonDoc* doc() const { return doc_; }

private:
    const ContentJsonDoc* doc_ = nullptr;
    const ContentJsonNode* node_ = nullptr;
};

class ContentJsonDoc {
public:
    ContentJson root() const { return {this, &nodes_.back()}; }

    // Reads content JSON with the limits of json_read.h; throws ContentError naming `source`.
    static std::unique_ptr<ContentJsonDoc> FromText(std::string_view text, const std::string& source);
    static std::unique_ptr<ContentJsonDoc> FromFile(const std::filesystem::path& file);
    static std::unique_ptr<ContentJsonDoc> FromLibrary(const nlohmann::json& document);

    const std::vector<ContentJsonNode>& nodes() const { return nodes_; }
    // A string of the document: one with nothing to unescape is where it stands in the text.
    static constexpr std::uint32_t kInText = 1u << 31;
    std::string_view Span(std::uint32_t at, std::uint32_t size) const {
        return {(at & kInText ? text_.get() + (at & ~kInText) : strings_.data() + at), size};
    }

private:
    friend class ContentJsonBuilder;
    static std::unique_ptr<ContentJsonDoc> FromOwnedText(std::unique_ptr<char[]> text, size_t size,
                                                         const std::string& source);
    std::vector<ContentJsonNode> nodes_;
    std::string strings_;
    std::unique_ptr<char[]> text_;
};

// The library's tree of a node, for what takes one (content kits).
nlohmann::json ToLibraryJson(ContentJson node);

}  // namespace engine
