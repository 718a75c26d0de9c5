/*
 * Gives each Object a slot in a shared table for its lifetime: the constructor reuses a freed slot
 * or appends one, and the destructor empties the slot and offers it for reuse.
 */
#include "engine/runtime/object.h"

namespace engine {

namespace detail {
std::vector<Slot> gSlots(1);  // slot 0 stays empty so that a zero id never resolves
namespace {
std::vector<uint32_t> gFreeSlots;
}
}  // namespace detail

Object::Object() {
    using namespace detail;
    uint32_t index;
    if (!gFreeSlots.empty()) {
        index = gFreeSlots.back();
        gFreeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(gSlots.size());
        gSlots.push_back({});
    }
    gSlots[index].object = this;
    id_ = {index, gSlots[index].generation};
}

Object::~Object() {
    using namespace detail;
    Slot& slot = gSlots[id_.index];
    slot.object = nullptr;
    // Skips 0 when the counter wraps, since generation 0 marks a null id.
    if (++slot.generation == 0) slot.generation = 1;
    gFreeSlots.push_back(id_.index);
}

}  // namespace engine
