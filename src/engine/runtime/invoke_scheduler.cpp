/*
 * Keeps delayed calls in one unsorted list and runs the due ones in time order. Cancelling only
 * marks an entry; RunDue erases the marked ones after its last call, so cancelling from inside a
 * running method never shifts the list. Entries are found again by sequence number, because a
 * called method may schedule more and move the vector's storage.
 */
#include "engine/runtime/invoke_scheduler.h"

#include "engine/platform/log.h"
#include "engine/runtime/component.h"
#include "engine/runtime/engine.h"

#include <algorithm>

namespace engine {

void InvokeScheduler::Schedule(ObjectId owner, const std::string& method, double due, float rate, bool repeating) {
    entries_.push_back({owner, method, due, rate, repeating, nextSeq_++, false});
}

void InvokeScheduler::Cancel(ObjectId owner) {
    for (Entry& e : entries_)
        if (e.owner == owner) e.cancelled = true;
}

void InvokeScheduler::Cancel(ObjectId owner, const std::string& method) {
    for (Entry& e : entries_)
        if (e.owner == owner && e.method == method) e.cancelled = true;
}

bool InvokeScheduler::IsPending(ObjectId owner, const std::string& method) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.cancelled && e.owner == owner && e.method == method; });
}

bool InvokeScheduler::IsPending(ObjectId owner) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return !e.cancelled && e.owner == owner; });
}

void InvokeScheduler::RunDue(Engine& engine, double now) {
    // Entries scheduled during this pass get this number or a higher one.
    const uint64_t passStart = nextSeq_;
    std::vector<uint64_t> due;
    // The small margin lets a due time that rounding left just above `now` still count as due.
    for (const Entry& e : entries_)
        if (!e.cancelled && e.seq < passStart && e.due <= now + 1e-9) due.push_back(e.seq);
    if (!due.empty()) {
        std::vector<std::pair<double, uint64_t>> order;
        for (uint64_t seq : due) {
            auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.seq == seq; });
            order.emplace_back(it->due, seq);
        }
        // Pairs compare by due time, then number: (2.0, 5), (1.0, 7), (1.0, 6) run as 6, 7, 5.
        std::sort(order.begin(), order.end());
        for (const auto& entry : order) {
            const uint64_t seq = entry.second;
            // The entry may have been cancelled, or the vector grown, by an earlier call.
            auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.seq == seq; });
            if (it == entries_.end() || it->cancelled) continue;
            // Copied out because the call may grow entries_ and invalidate `it`.
            ObjectId owner = it->owner;
            std::string method = it->method;
            // The entry is updated before the call, so that a method can cancel its own repeat and
            // a one-shot call no longer counts as pending while it runs.
            if (it->repeating) {
                // Counted from the due time, not from `now`, so lateness does not add up: due 1.0
                // with rate 0.5 becomes 1.5 even when run at 1.7. A rate of zero or less leaves it
                // due again on the next pass.
                it->due += it->rate > 0 ? it->rate : 0;
                // A repeat that is still due waits for the next pass, which gives it a fresh number.
                it->seq = nextSeq_++;
            } else {
                it->cancelled = true;
            }
            auto* behaviour = static_cast<Behaviour*>(LookupObject(owner));
            if (!behaviour) continue;
            const MethodInfo* info = behaviour->GetType().FindMethod(method);
            if (!info) {
                LogDebug("{}: no method '{}' to call", behaviour->Describe(), method);
                continue;
            }
            engine.Guard(behaviour, method.c_str(), [&] { info->call(*behaviour, nullptr); });
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled || LookupObject(e.owner) == nullptr; });
}

}  // namespace engine
