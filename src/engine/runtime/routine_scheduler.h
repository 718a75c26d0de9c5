#pragma once
// Owns running routines and resumes them at their waits.
#include "engine/runtime/coroutine.h"
#include "engine/runtime/object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

class RoutineScheduler {
public:
    ~RoutineScheduler();
    // Runs the routine up to its first wait; returns an empty handle when it ended there.
    RoutineHandle Start(Engine& engine, ObjectId owner, Coroutine routine, std::string name);
    void Stop(RoutineHandle routine);
    void Stop(ObjectId owner, const std::string& name);
    void StopAll(ObjectId owner);
    bool IsRunning(RoutineHandle routine) const;

    // The frame's routine pass: those that yielded a frame (and those waiting on a condition or
    // another routine), then those whose scaled wait has passed, then real-time waits.
    void ResumeFramePass(Engine& engine);
    // After each physics step.
    void ResumeFixedUpdate(Engine& engine);
    size_t size() const { return routines_.size(); }

private:
    struct Routine {
        uint64_t id;
        ObjectId owner;
        std::string name;
        Coroutine::Handle handle;
        bool running = false;
        bool stopped = false;
    };
    bool IsReady(const Routine& r, WaitKind kind) const;
    void Resume(Engine& engine, Routine& r);
    void Collect();
    std::vector<std::unique_ptr<Routine>> routines_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
