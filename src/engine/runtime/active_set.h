#pragma once
// The enabled components of one kind, in the order they were enabled, for an engine module to
// step. Components add themselves in OnEnable and leave in OnDisable; a pass walks a snapshot
// and skips members that left or were destroyed meanwhile.
#include "engine/runtime/component.h"

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class ActiveSet {
  public:
    static void Add(T* c) {
        auto& list = Ids();
        const ObjectId id = c->GetInstanceId();
        if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
    }
    static void Remove(T* c) { std::erase(Ids(), c->GetInstanceId()); }
    static size_t Count() { return Ids().size(); }

    template <class F>
    static void ForEach(F&& visit) {
        const std::vector<ObjectId> snapshot = Ids();
        for (ObjectId id : snapshot) {
            // An id is only ever added by its T and never reused, so what it still names is a T.
            T* c = Ref<T>::FromId(id).Get();
            if (c && c->isActiveAndEnabled()) visit(c);
        }
    }

  private:
    static std::vector<ObjectId>& Ids() {
        static std::vector<ObjectId> ids;
        return ids;
    }
};

}  // namespace engine
