#pragma once
// Delayed calls by method name, on scaled time, per behaviour instance.
#include "engine/runtime/object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Engine;

class InvokeScheduler {
public:
    void Schedule(ObjectId owner, const std::string& method, double due, float rate, bool repeating);
    void Cancel(ObjectId owner);
    void Cancel(ObjectId owner, const std::string& method);
    bool IsPending(ObjectId owner, const std::string& method) const;
    bool IsPending(ObjectId owner) const;
    // Runs every call due by `now` that was scheduled before this pass began, in due-time order
    // (ties in scheduling order). Calls scheduled meanwhile wait for the next pass.
    void RunDue(Engine& engine, double now);
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        ObjectId owner;
        std::string method;
        double due;
        float rate;
        bool repeating;
        uint64_t seq;
        bool cancelled;
    };
    std::vector<Entry> entries_;
    uint64_t nextSeq_ = 0;
};

}  // namespace engine
