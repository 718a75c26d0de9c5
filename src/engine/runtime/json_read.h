#pragma once
// The one way content JSON is read: a depth limit, so that no nesting can exhaust the stack of
// the recursive readers behind it, and every number finite and within float range, so that no
// later conversion meets a value it cannot hold. Problems are ContentErrors naming the source,
// the object (by its "name" fields) and the field.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace engine {

constexpr int kMaxJsonDepth = 64;

nlohmann::json ReadJsonText(const std::string& text, const std::string& source);
nlohmann::json ReadJsonFile(const std::filesystem::path& file);
// A content file's whole text; throws ContentError when it cannot be read.
std::string ReadJsonFileText(const std::filesystem::path& file);

// Frees a document from its leaves up, leaving null. The library's own destructor first moves
// every node of a tree through a stack of its own, which for a scene file costs a good part of
// what reading it did.
void FreeJson(nlohmann::json& document);

// Frees a document with FreeJson when it goes out of scope, whichever way that is.
class FreeJsonOnExit {
public:
    explicit FreeJsonOnExit(nlohmann::json& document) : document_(document) {}
    ~FreeJsonOnExit() { FreeJson(document_); }
    FreeJsonOnExit(const FreeJsonOnExit&) = delete;
    FreeJsonOnExit& operator=(const FreeJsonOnExit&) = delete;

private:
    nlohmann::json& document_;
};

// A number field of a content object, checked for type and range: `fallback` when absent.
// Throws std::runtime_error naming the field.
double JsonNumber(const nlohmann::json& object, const char* key, double fallback, double lo,
                  double hi);
int JsonInt(const nlohmann::json& object, const char* key, int fallback, int lo, int hi);

}  // namespace engine
