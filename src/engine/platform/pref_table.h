#pragma once
// The stored settings held in memory: walked in key order (to save and list them) and looked up
// by hash, since the game reads some of them every frame.
#include "engine/platform/prefs.h"

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::detail {

class PrefTable {
public:
    using Map = std::map<std::string, PrefValue, std::less<>>;

    PrefTable() = default;
    PrefTable(const PrefTable&) = delete;  // the index points into this table's own map
    PrefTable& operator=(const PrefTable&) = delete;

    Map::iterator begin() { return map_.begin(); }
    Map::iterator end() { return map_.end(); }
    Map::const_iterator begin() const { return map_.begin(); }
    Map::const_iterator end() const { return map_.end(); }
    size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }

    Map::iterator find(std::string_view key) {
        const auto at = index_.find(key);
        return at != index_.end() ? at->second : map_.end();
    }
    Map::const_iterator find(std::string_view key) const {
        const auto at = index_.find(key);
        return at != index_.end() ? Map::const_iterator(at->second) : map_.end();
    }
    bool contains(std::string_view key) const { return index_.count(key) != 0; }

    void emplace(std::string key, PrefValue value) {
        if (auto [at, added] = map_.emplace(std::move(key), std::move(value)); added) index_.emplace(at->first, at);
    }
    void insert_or_assign(std::string key, PrefValue value) {
        if (auto [at, added] = map_.insert_or_assign(std::move(key), std::move(value)); added)
            index_.emplace(at->first, at);
    }
    void erase(Map::iterator at) {
        index_.erase(std::string_view(at->first));
        map_.erase(at);
    }
    void clear() {
        index_.clear();
        map_.clear();
    }

private:
    Map map_;
    // Views of the map's own keys, which stay put while their entries do.
    std::unordered_map<std::string_view, Map::iterator> index_;
};

}  // namespace engine::detail
