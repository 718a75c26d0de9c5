/*
 * Steps coroutines from one wait to the next. The wait functions build a condition, suspending
 * moves it into the coroutine's promise, and the frame and fixed-step passes decide from it which
 * routines to resume. Stopping only sets a flag; Collect, at the end of a pass, frees stopped
 * routines and those whose owner is gone. The clock is read through the shared gTime, which has to
 * be set before a timed wait is made.
 */
#include "engine/runtime/routine_scheduler.h"

#include "engine/runtime/component.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"

#include <algorithm>

namespace engine {

namespace detail {
void WaitAwaiter::await_suspend(Coroutine::Handle h) noexcept {
    // IsReady turns away a wait stamped with the current frame, so a routine that has just paused
    // is not resumed again by the same frame pass.
    wait.sinceFrame = gTime->frameCount;
    h.promise().wait = std::move(wait);
}
}  // namespace detail

detail::WaitAwaiter WaitForSeconds(float seconds) {
    detail::WaitAwaiter a;
    a.wait.kind = WaitKind::ScaledSeconds;
    // The deadline is fixed when the wait is made: at time 10, a wait of 2.5 seconds ends at 12.5.
    a.wait.until = detail::gTime->time + seconds;
    return a;
}

detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    detail::WaitAwaiter a;
    a.wait.kind = WaitKind::RealSeconds;
    a.wait.until = detail::gTime->unscaledTime + seconds;
    return a;
}

detail::WaitAwaiter NextFrame() {
    detail::WaitAwaiter a;
    a.wait.kind = WaitKind::NextFrame;
    return a;
}

detail::WaitAwaiter WaitForFixedUpdate() {
    detail::WaitAwaiter a;
    a.wait.kind = WaitKind::FixedUpdate;
    return a;
}

detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    detail::WaitAwaiter a;
    a.wait.kind = WaitKind::Until;
    a.wait.predicate = std::move(predicate);
    return a;
}

detail::WaitAwaiter WaitForRoutine(RoutineHandle routine) {
    // Only the id is kept, so waiting for a routine that has already ended is over at the next
    // frame pass.
    detail::WaitAwaiter a;
    a.wait.kind = WaitKind::Routine;
    a.wait.routine = routine.id;
    return a;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Engine& engine, ObjectId owner, Coroutine routine, std::string name) {
    Coroutine::Handle h = routine.Release();
    if (!h) return {};
    auto r = std::make_unique<Routine>();
    r->id = nextId_++;
    r->owner = owner;
    r->name = std::move(name);
    r->handle = h;
    Routine* raw = r.get();
    // Listed before its first step, so the body can already be found by Stop and IsRunning. The
    // body may start other routines and make the vector grow; raw stays valid because each Routine
    // has its own heap allocation.
    routines_.push_back(std::move(r));
    Resume(engine, *raw);
    if (raw->handle) return {raw->id};
    return {};
}

void RoutineScheduler::Resume(Engine& engine, Routine& r) {
    auto* owner = static_cast<Component*>(LookupObject(r.owner));
    // While this is set, Collect leaves the routine alone, since its own code is still on the
    // stack.
    r.running = true;
    r.handle.promise().wait = {};
    r.handle.resume();
    r.running = false;
    if (std::exception_ptr error = r.handle.promise().error) {
        r.handle.promise().error = nullptr;
        // Rethrown inside Guard so that a failing routine is handled as any other callback; it is
        // then ended.
        engine.Guard(owner, r.name.empty() ? "routine" : r.name.c_str(), [&] { std::rethrow_exception(error); });
        r.stopped = true;
    }
    // A routine that stops itself only gets the flag; its frame is destroyed here, once control
    // has left it.
    if (r.handle.done() || r.stopped) {
        r.handle.destroy();
        r.handle = {};
        r.stopped = true;
    }
}

bool RoutineScheduler::IsReady(const Routine& r, WaitKind pass) const {
    const RoutineWait& w = r.handle.promise().wait;
    const TimeState& t = *detail::gTime;
    if (w.sinceFrame >= t.frameCount) return false;
    switch (pass) {
        case WaitKind::NextFrame:
            if (w.kind == WaitKind::NextFrame || w.kind == WaitKind::None) return true;
            if (w.kind == WaitKind::Until) return w.predicate && w.predicate();
            if (w.kind == WaitKind::Routine) return !IsRunning({w.routine});
            return false;
        // The slack of 1e-9 ends a wait whose clock falls short of the deadline only by rounding.
        case WaitKind::ScaledSeconds: return w.kind == WaitKind::ScaledSeconds && t.time + 1e-9 >= w.until;
        case WaitKind::RealSeconds: return w.kind == WaitKind::RealSeconds && t.unscaledTime + 1e-9 >= w.until;
        default: return false;
    }
}

void RoutineScheduler::ResumeFramePass(Engine& engine) {
    for (WaitKind pass : {WaitKind::NextFrame, WaitKind::ScaledSeconds, WaitKind::RealSeconds}) {
        // The count is taken first, so routines started during the loop are not visited by it.
        // Indexes hold because entries are erased only in Collect.
        const size_t count = routines_.size();
        for (size_t i = 0; i < count; ++i) {
            Routine& r = *routines_[i];
            if (r.stopped || !r.handle) continue;
            bool ready = false;
            // A condition that throws leaves ready false, so the routine keeps waiting.
            engine.Guard(static_cast<Component*>(LookupObject(r.owner)), "routine condition",
                         [&] { ready = IsReady(r, pass); });
            if (ready) Resume(engine, r);
        }
    }
    Collect();
}

void RoutineScheduler::ResumeFixedUpdate(Engine& engine) {
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        Routine& r = *routines_[i];
        // There is no frame check here: with two physics steps in a frame, a routine can be
        // resumed twice.
        if (!r.stopped && r.handle && r.handle.promise().wait.kind == WaitKind::FixedUpdate) Resume(engine, r);
    }
    Collect();
}

void RoutineScheduler::Stop(RoutineHandle routine) {
    for (auto& r : routines_)
        if (r->id == routine.id) r->stopped = true;
}

void RoutineScheduler::Stop(ObjectId owner, const std::string& name) {
    for (auto& r : routines_)
        if (r->owner == owner && r->name == name) r->stopped = true;
}

void RoutineScheduler::StopAll(ObjectId owner) {
    for (auto& r : routines_)
        if (r->owner == owner) r->stopped = true;
}

bool RoutineScheduler::IsRunning(RoutineHandle routine) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const auto& r) { return r->id == routine.id && !r->stopped && r->handle; });
}

void RoutineScheduler::Collect() {
    std::erase_if(routines_, [](const std::unique_ptr<Routine>& r) {
        if (r->running) return false;
        if (r->stopped || LookupObject(r->owner) == nullptr) {
            if (r->handle) r->handle.destroy();
            return true;
        }
        return false;
    });
}

}  // namespace engine
