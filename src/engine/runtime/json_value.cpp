/*
 * Converts JSON trees into reflected values and back by recursive descent, one call per nesting
 * level. Two readers, one for the library's tree and one for ContentJson, apply the same number
 * rules, so a change to one belongs in the other too. Whole numbers become int where they fit and
 * float otherwise, and fractional ones must fit a float or the conversion throws. The way back is
 * lossy: vectors, quaternions and colors turn into plain arrays, and handles and asset names lose
 * their type.
 */
#include "engine/runtime/json_value.h"

#include "engine/runtime/content_json.h"
#include "engine/runtime/json_read.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {

Value ValueFromJson(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return Value();
        case nlohmann::json::value_t::boolean: return Value(j.get<bool>());
        case nlohmann::json::value_t::number_integer: {
            const auto i = j.get<int64_t>();
            if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
                return Value(static_cast<int>(i));
            // Beyond int the value survives only to float precision: 2147483649 becomes
            // 2147483648.0f.
            return Value(static_cast<float>(i));
        }
        case nlohmann::json::value_t::number_unsigned: {
            const auto u = j.get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return Value(static_cast<int>(u));
            return Value(static_cast<float>(u));
        }
        case nlohmann::json::value_t::number_float: {
            const double d = j.get<double>();
            // Tested while still a double, because narrowing a value outside float's range is
            // undefined: 1e39 throws here, whereas 1e-50 passes and becomes 0.
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
                throw FieldError("the number " + j.dump() + " is out of range");
            return Value(static_cast<float>(d));
        }
        case nlohmann::json::value_t::string: return Value(j.get<std::string>());
        case nlohmann::json::value_t::array: {
            Value::Array a;
            for (const auto& e : j) a.push_back(ValueFromJson(e));
            return Value(std::move(a));
        }
        case nlohmann::json::value_t::object: {
            Value::Map m;
            // The library's default object is a sorted map, so entries arrive in key order, not in
            // the order of the text.
            for (const auto& [k, e] : j.items()) m.emplace_back(k, ValueFromJson(e));
            return Value(std::move(m));
        }
        // Binary and discarded nodes have no counterpart and become an empty value.
        default: return Value();
    }
}

namespace {
Value FromWhole(std::int64_t i) {
    if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return Value(static_cast<int>(i));
    return Value(static_cast<float>(i));
}
}  // namespace

Value ValueFromJson(const ContentJson& j) {
    using Kind = ContentJson::Kind;
    // Tested before kind(), so a node that converts to false yields an empty value instead of an
    // error.
    if (!j) return Value();
    switch (j.kind()) {
    case Kind::Null: return Value();
    case Kind::Boolean: return Value(j.Boolean());
    case Kind::Signed: return FromWhole(j.Signed());
    // Compared as unsigned rather than passed to FromWhole: 9223372036854775808 would turn
    // negative as an int64_t and come out with the wrong sign.
    case Kind::Unsigned: {
        const std::uint64_t u = j.Unsigned();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return Value(static_cast<int>(u));
        return Value(static_cast<float>(u));
    }
    case Kind::Float: {
        const double d = j.Float();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            throw FieldError("the number " + nlohmann::json(d).dump() + " is out of range");
        return Value(static_cast<float>(d));
    }
    case Kind::String: return Value(std::string(j.String()));
    case Kind::Array: {
        Value::Array a;
        a.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) a.push_back(ValueFromJson(j[i]));
        return Value(std::move(a));
    }
    case Kind::Object: {
        Value::Map m;
        m.reserve(j.size());
        // Each member carries its own key, and entries keep the index order of the node.
        for (size_t i = 0; i < j.size(); ++i) m.emplace_back(std::string(j[i].Key()), ValueFromJson(j[i]));
        return Value(std::move(m));
    }
    }
    return Value();
}

nlohmann::json JsonFromValue(const Value& v) {
    struct Visitor {
        nlohmann::json operator()(std::monostate) const { return nullptr; }
        nlohmann::json operator()(bool b) const { return b; }
        nlohmann::json operator()(int i) const { return i; }
        nlohmann::json operator()(float f) const { return f; }
        nlohmann::json operator()(const std::string& s) const { return s; }
        // A braced list of numbers makes a JSON array, so reading it back gives a Value::Array,
        // not a vector.
        nlohmann::json operator()(Vector2 v) const { return {v.x, v.y}; }
        nlohmann::json operator()(Vector3 v) const { return {v.x, v.y, v.z}; }
        nlohmann::json operator()(Vector4 v) const { return {v.x, v.y, v.z, v.w}; }
        nlohmann::json operator()(Quaternion q) const { return {q.x, q.y, q.z, q.w}; }
        nlohmann::json operator()(Color c) const { return {c.r, c.g, c.b, c.a}; }
        // A stored path wins and needs no lookup. Without one the live object describes itself,
        // and an id that finds no object gives null.
        nlohmann::json operator()(const HandleValue& h) const {
            if (!h.path.empty()) return h.path;
            Object* o = LookupObject(h.id);
            return o ? nlohmann::json(o->Describe()) : nlohmann::json(nullptr);
        }
        nlohmann::json operator()(const AssetName& a) const { return a.name; }
        nlohmann::json operator()(const Value::Array& a) const {
            // Starts as an explicit array, since a default json is null and an empty list would be
            // written as null instead of [].
            nlohmann::json out = nlohmann::json::array();
            for (const Value& e : a) out.push_back(JsonFromValue(e));
            return out;
        }
        nlohmann::json operator()(const Value::Map& m) const {
            nlohmann::json out = nlohmann::json::object();
            // Assigning by key means that when a map holds the same key twice, the later entry
            // replaces the earlier one.
            for (const auto& [k, e] : m) out[k] = JsonFromValue(e);
            return out;
        }
    };
    return std::visit(Visitor{}, v.data);
}

Value ValueFromJsonText(const std::string& text, const std::string& source) {
    // ReadJsonText runs first because its depth limit is what bounds the recursion of
    // ValueFromJson.
    return ValueFromJson(ReadJsonText(text, source));
}

}  // namespace engine
