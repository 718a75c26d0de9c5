/*
 * Converts between typed component fields and the generic Value that scene files and template
 * copies carry. Each codec's Write produces a plain form, with vectors, rotations and colours as
 * lists of numbers, and its Read accepts that form and often the native type too. Input of the
 * wrong shape throws a FieldError that quotes the value through ToText. References to objects go
 * through ResolveHandleId, which turns a path or an id into the id of a live object with the help
 * of a resolver.
 */
#include "engine/runtime/value.h"

#include "engine/runtime/game_object.h"

#include <fmt/core.h>

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Whole numbers below 1e9 keep one decimal, so a float 2 prints as "2.0" and can be told from the
// integer 2. Other values, such as 0.25, infinity or NaN, use the default format.
std::string NumberText(float f) {
    if (std::isfinite(f) && f == std::floor(f) && std::fabs(f) < 1e9f) return fmt::format("{:.1f}", f);
    return fmt::format("{}", f);
}

// Integers are widened, so content may write 1 for 1.0. Booleans and numeric strings are refused;
// `what` completes the error message.
float NumberOf(const Value& v, const char* what) {
    if (const int* i = v.As<int>()) return static_cast<float>(*i);
    if (const float* f = v.As<float>()) return *f;
    throw FieldError(std::string("expected ") + what + ", found " + v.ToText());
}

// Reads an array of exactly n numbers into out.
void Numbers(const Value& v, float* out, size_t n, const char* what) {
    const Value::Array* a = v.As<Value::Array>();
    if (!a || a->size() != n) throw FieldError(std::string("expected ") + what + ", found " + v.ToText());
    for (size_t i = 0; i < n; ++i) out[i] = NumberOf((*a)[i], what);
}

// Elements are stored as floats even when whole, and Numbers reads them back through NumberOf.
Value NumberArray(std::initializer_list<float> values) {
    Value::Array a;
    for (float f : values) a.emplace_back(f);
    return Value(std::move(a));
}

// Gives -1 for anything that is not a hex digit, which callers must check before using the result.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string Value::ToText() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return NumberText(f); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(Vector2 v) const { return fmt::format("[{}, {}]", v.x, v.y); }
        std::string operator()(Vector3 v) const { return fmt::format("[{}, {}, {}]", v.x, v.y, v.z); }
        std::string operator()(Vector4 v) const {
            return fmt::format("[{}, {}, {}, {}]", v.x, v.y, v.z, v.w);
        }
        std::string operator()(Quaternion q) const {
            return fmt::format("quaternion [{}, {}, {}, {}]", q.x, q.y, q.z, q.w);
        }
        std::string operator()(Color c) const {
            return fmt::format("colour [{}, {}, {}, {}]", c.r, c.g, c.b, c.a);
        }
        std::string operator()(const HandleValue& h) const {
            // A path takes precedence over the id. An id that no longer finds an object prints as
            // null.
            if (!h.path.empty()) return "\"" + h.path + "\"";
            Object* o = LookupObject(h.id);
            return o ? o->Describe() : "null";
        }
        std::string operator()(const AssetName& a) const { return "\"" + a.name + "\""; }
        std::string operator()(const Value::Array& a) const {
            std::string s = "[";
            for (size_t i = 0; i < a.size(); ++i) s += (i ? ", " : "") + a[i].ToText();
            return s + "]";
        }
        std::string operator()(const Value::Map& m) const {
            std::string s = "{";
            for (size_t i = 0; i < m.size(); ++i)
                s += (i ? ", " : "") + ("\"" + m[i].first + "\": ") + m[i].second.ToText();
            return s + "}";
        }
    };
    return std::visit(Visitor{}, data);
}

// Null gives an empty id. A handle with a path needs a resolver and throws without one, or when
// nothing is at that path. A handle with only an id is remapped by the resolver if there is one,
// so that a copy can point at its own objects, and otherwise passes through unchanged.
ObjectId ResolveHandleId(const Value& v, const HandleResolver* resolver) {
    if (v.IsNull()) return {};
    if (const HandleValue* h = v.As<HandleValue>()) {
        if (h->path.empty()) return resolver ? resolver->Remap(h->id) : h->id;
        if (!resolver) throw FieldError("a path cannot be resolved here: " + h->path);
        GameObject* go = resolver->ResolvePath(h->path);
        if (!go) throw FieldError("no object at path \"" + h->path + "\"");
        return go->GetInstanceId();
    }
    // A plain string is treated as a path by wrapping it in a handle and starting over, so both
    // forms follow the same rules and give the same errors.
    if (const std::string* s = v.As<std::string>()) return ResolveHandleId(Value(HandleValue{{}, *s}), resolver);
    throw FieldError("expected a path to an object, found " + v.ToText());
}

// The cast is unchecked, so the id must belong to a GameObject and not to some other Object. An id
// that finds nothing gives null.
GameObject* ResolveHandle(const Value& v, const HandleResolver* resolver) {
    return static_cast<GameObject*>(LookupObject(ResolveHandleId(v, resolver)));
}

// Returns the first match in component order. Accepting a null object lets the result of
// ResolveHandle be passed straight in.
Component* ComponentOf(GameObject* go, const std::function<bool(Component*)>& matches) {
    if (!go) return nullptr;
    for (Component* c : go->Components())
        if (matches(c)) return c;
    return nullptr;
}

Value FieldCodec<bool>::Write(const bool& v) { return Value(v); }
void FieldCodec<bool>::Read(bool& out, const Value& v, const HandleResolver*) {
    // The integers 0 and 1 also count as booleans; 2 or any other number throws.
    if (const bool* b = v.As<bool>()) out = *b;
    else if (const int* i = v.As<int>(); i && (*i == 0 || *i == 1)) out = *i != 0;
    else throw FieldError("expected true or false, found " + v.ToText());
}

Value FieldCodec<int>::Write(const int& v) { return Value(v); }
void FieldCodec<int>::Read(int& out, const Value& v, const HandleResolver*) {
    // Floats are refused even when whole, so 2.0 is an error here and nothing is rounded silently.
    if (const int* i = v.As<int>()) out = *i;
    else throw FieldError("expected an integer, found " + v.ToText());
}

Value FieldCodec<float>::Write(const float& v) { return Value(v); }
void FieldCodec<float>::Read(float& out, const Value& v, const HandleResolver*) {
    out = NumberOf(v, "a number");
}

// Passes through float in both directions, so about seven significant digits survive.
Value FieldCodec<double>::Write(const double& v) { return Value(static_cast<float>(v)); }
void FieldCodec<double>::Read(double& out, const Value& v, const HandleResolver*) {
    out = NumberOf(v, "a number");
}

Value FieldCodec<std::string>::Write(const std::string& v) { return Value(v); }
void FieldCodec<std::string>::Read(std::string& out, const Value& v, const HandleResolver*) {
    if (const std::string* s = v.As<std::string>()) out = *s;
    else throw FieldError("expected a text, found " + v.ToText());
}

Value FieldCodec<Vector2>::Write(const Vector2& v) { return NumberArray({v.x, v.y}); }
void FieldCodec<Vector2>::Read(Vector2& out, const Value& v, const HandleResolver*) {
    // A value already holding the native type is copied as it is; only lists go through the number
    // check.
    if (const Vector2* p = v.As<Vector2>()) { out = *p; return; }
    // Numbers fills the vector through a pointer to x, which relies on the components lying next
    // to each other in memory.
    Numbers(v, &out.x, 2, "a list of 2 numbers");
}

Value FieldCodec<Vector3>::Write(const Vector3& v) { return NumberArray({v.x, v.y, v.z}); }
void FieldCodec<Vector3>::Read(Vector3& out, const Value& v, const HandleResolver*) {
    if (const Vector3* p = v.As<Vector3>()) { out = *p; return; }
    Numbers(v, &out.x, 3, "a list of 3 numbers");
}

Value FieldCodec<Vector4>::Write(const Vector4& v) { return NumberArray({v.x, v.y, v.z, v.w}); }
void FieldCodec<Vector4>::Read(Vector4& out, const Value& v, const HandleResolver*) {
    if (const Vector4* p = v.As<Vector4>()) { out = *p; return; }
    Numbers(v, &out.x, 4, "a list of 4 numbers");
}

// Rotations are written as Euler angles in degrees, the form content uses.
Value FieldCodec<Quaternion>::Write(const Quaternion& q) {
    Vector3 e = Quat::EulerAngles(q);
    return NumberArray({e.x, e.y, e.z});
}
void FieldCodec<Quaternion>::Read(Quaternion& out, const Value& v, const HandleResolver*) {
    // A stored quaternion is taken directly and avoids the detour through Euler angles, where the
    // same rotation can come back as different angles.
    if (const Quaternion* p = v.As<Quaternion>()) { out = *p; return; }
    Vector3 e;
    Numbers(v, &e.x, 3, "Euler angles (a list of 3 numbers)");
    // A list such as [0, 90, 0] becomes a quarter turn about y.
    out = Quat::Euler(e);
}

// Colours: "#RRGGBB", "#RRGGBBAA", or a list of 3 or 4 numbers in 0..1.
Value FieldCodec<Color>::Write(const Color& c) { return NumberArray({c.r, c.g, c.b, c.a}); }
// The target is assigned only after every channel has been read, so a failed read leaves the old
// colour in place.
void FieldCodec<Color>::Read(Color& out, const Value& v, const HandleResolver*) {
    if (const Color* p = v.As<Color>()) { out = *p; return; }
    if (const std::string* s = v.As<std::string>()) {
        if ((s->size() == 7 || s->size() == 9) && (*s)[0] == '#') {
            // Alpha starts at 1, so "#RRGGBB" is opaque.
            float channels[4] = {1, 1, 1, 1};
            bool ok = true;
            // Seven characters give three rounds and nine give four. "#FF8000" yields 255, 128 and
            // 0, which become 1, about 0.502 and 0.
            for (size_t i = 0; i * 2 + 1 < s->size(); ++i) {
                int hi = HexDigit((*s)[1 + i * 2]), lo = HexDigit((*s)[2 + i * 2]);
                // A bad digit only clears the flag. The channel computed from it is thrown away,
                // and the error below covers bad digits and wrong lengths alike.
                if (hi < 0 || lo < 0) ok = false;
                channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = {channels[0], channels[1], channels[2], channels[3]};
                return;
            }
        }
        throw FieldError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + v.ToText());
    }
    const Value::Array* a = v.As<Value::Array>();
    if (!a || (a->size() != 3 && a->size() != 4))
        throw FieldError("expected a colour, found " + v.ToText());
    // A list of three numbers also leaves alpha at 1. List values are used as they stand, neither
    // divided by 255 nor clamped, so an integer 1 means full strength.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < a->size(); ++i) c[i] = NumberOf((*a)[i], "a colour channel");
    out = {c[0], c[1], c[2], c[3]};
}

}  // namespace engine
