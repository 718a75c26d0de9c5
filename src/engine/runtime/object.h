#pragma once
// Every engine object (game objects and components) has an id in one slot table. A handle keeps
// the id; a slot's generation moves on when its object is deleted, so a stale handle reads empty.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never a live generation
    friend constexpr bool operator==(ObjectId, ObjectId) = default;
    constexpr bool IsNull() const { return generation == 0; }
};

// Thrown when game code dereferences an empty handle. The engine catches it at the boundary of
// every callback, logs one line and goes on with the next callback.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object;

namespace detail {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
extern std::vector<Slot> gSlots;
}  // namespace detail

inline Object* LookupObject(ObjectId id) {
    if (id.index >= detail::gSlots.size()) return nullptr;
    const detail::Slot& slot = detail::gSlots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId GetInstanceId() const { return id_; }
    // Human-readable identity for log lines: "Name (Type)".
    virtual std::string Describe() const = 0;

private:
    ObjectId id_;
};

// Weak handle. Reads empty once the object has been removed; `->` on an empty handle throws
// MissingReference.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? object->GetInstanceId() : ObjectId{}) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    static Ref FromId(ObjectId id) {
        Ref r;
        r.id_ = id;
        return r;
    }

    T* Get() const {
        Object* o = LookupObject(id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    // Two handles are equal when they name the same live object, or are both empty.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* Checked() const {
        T* p = Get();
        if (!p) throw MissingReference("the object behind a reference has been destroyed or was never set");
        return p;
    }
    ObjectId id_;
};

}  // namespace engine
