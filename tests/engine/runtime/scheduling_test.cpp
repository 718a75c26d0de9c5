// Time, delayed calls and routines.
#include "fixture.h"

#include "engine/platform/log.h"
#include "engine/runtime/routine_scheduler.h"
#include "engine/runtime/time.h"

using engine::GameObject;
using Strings = std::vector<std::string>;

namespace testing_runtime {
namespace {

using SchedulingTest = RuntimeTest;

// Frame numbers at which the probe noted `what`.
std::vector<uint64_t> FramesOf(const std::vector<std::pair<uint64_t, std::string>>& log, const std::string& what) {
    // A frame is listed once for each matching call, so size() counts calls and not distinct
    // frames, and the order is that of the log.
    std::vector<uint64_t> out;
    for (const auto& [frame, call] : log)
        if (call == what) out.push_back(frame);
    return out;
}

// Adds the recording of frame numbers. Tests derive from this when they care about which frame a
// call falls in.
class SchedulingRun : public SchedulingTest {
protected:
    // Runs frames and records which frame each call happened in.
    std::vector<std::pair<uint64_t, std::string>> Run(int frames) {
        std::vector<std::pair<uint64_t, std::string>> log;
        for (int i = 0; i < frames; ++i) {
            engine->RunFrame();
            // Emptied after each frame, so calls get the right number. Calls noted before Run()
            // starts are counted to its first frame, so take them first if that matters.
            for (const std::string& c : Take()) log.emplace_back(engine::Time::frameCount(), c);
        }
        return log;
    }
};

TEST_F(SchedulingRun, FixedStepsFollowScaledTime) {
    struct Case {
        float scale;
        int frames;
        int steps;
    };
    // A default frame lasts 1/60 s, so 60 frames at scale 1 are one second and 50 steps, or 0.02 s
    // a step. Half the scale gives 25, and 30 frames at scale 2 cover a full second again. At 1e-6
    // the game time never adds up to one step.
    for (Case c : {Case{1, 60, 50}, Case{0.5f, 60, 25}, Case{0, 60, 0}, Case{1e-6f, 60, 0}, Case{2, 30, 50}}) {
        SCOPED_TRACE(c.scale);
        // A new engine for each case, so no scale or part of a step is left from the one before.
        Restart();
        GameObject::Create("p")->AddComponent<Probe>();
        engine::Time::SetTimeScale(c.scale);
        EXPECT_EQ(FramesOf(Run(c.frames), "p:FixedUpdate").size(), static_cast<size_t>(c.steps));
    }
}

TEST_F(SchedulingTest, ClockScalesAndCapsTheFrameTime) {
    engine->RunFrame();
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 60);
    engine::Time::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 60);  // a new scale waits for the next frame
    engine->RunFrame();
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.5f / 60);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 1.0f / 60);
    engine::Time::SetTimeScale(1);
    engine->RunFrame(2.0);  // a long real frame is capped at a third of a second of game time
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 3);
    // The cap applies to game time only; the unscaled value reports the full two seconds.
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 2.0f);
}

TEST_F(SchedulingRun, DelayedCallsFireOnScaledTimeInDueOrder) {
    auto* p = GameObject::Create("p")->AddComponent<Probe>();
    // At 1/60 s a frame, 0.5 s is reached in frame 30 and 0.25 s in frame 15. Pong is scheduled
    // before Ping on purpose, so the order in frame 30 cannot come from the names.
    p->Invoke("Pong", 0.5f);
    p->Invoke("Ping", 0.5f);  // same due time: scheduling order
    p->Invoke("Ping", 0.25f);
    p->Invoke("NoSuchMethod", 0.1f);  // a missing method does nothing
    p->Invoke("Count", -3);           // a negative delay counts as 0
    auto log = Run(31);
    EXPECT_EQ(FramesOf(log, "p:Ping"), (std::vector<uint64_t>{15, 30}));
    EXPECT_EQ(FramesOf(log, "p:Pong"), (std::vector<uint64_t>{30}));
    std::vector<std::string> at30;
    // FramesOf() drops the order between different calls of one frame, so the two names are picked
    // from the log together.
    for (const auto& [frame, call] : log)
        if (frame == 30 && (call == "p:Ping" || call == "p:Pong")) at30.push_back(call);
    EXPECT_EQ(at30, (Strings{"p:Pong", "p:Ping"}));
    EXPECT_EQ(p->counter, 0);
}

TEST_F(SchedulingRun, RepeatingCallsGoOnWhileDisabledAndStopWithCancelOrDestroy) {
    GameObject* go = GameObject::Create("p");
    auto* p = go->AddComponent<Probe>();
    p->InvokeRepeating("Ping", 0, 0.25f);
    // The call due at 0 falls in this frame, whose log is dropped, so the count below starts with
    // the one at 0.25 s.
    Run(1);
    go->SetActive(false);
    auto log = Run(59);  // 1 s in all: at 0, 0.25, 0.5, 0.75, 1.0
    EXPECT_EQ(FramesOf(log, "p:Ping").size(), 4u);
    EXPECT_TRUE(p->IsInvoking("Ping"));
    p->CancelInvoke("Ping");
    EXPECT_FALSE(p->IsInvoking("Ping"));
    EXPECT_TRUE(FramesOf(Run(30), "p:Ping").empty());

    go->SetActive(true);
    p->InvokeRepeating("Ping", 0.1f, 0.1f);
    // Destroyed before the first call is due at 0.1 s, so a single Ping would mean that the
    // schedule outlived its object.
    engine::Destroy(go);
    EXPECT_TRUE(FramesOf(Run(30), "p:Ping").empty());
}

TEST_F(SchedulingRun, DelayedCallsNeverFireAtTimeScaleZero) {
    auto* p = GameObject::Create("p")->AddComponent<Probe>();
    engine::Time::SetTimeScale(0);
    // Even a delay of 0 must wait while time stands still, although it is already due.
    p->Invoke("Ping", 0);
    p->Invoke("Ping", 0.1f);
    EXPECT_TRUE(FramesOf(Run(60), "p:Ping").empty());
    engine::Time::SetTimeScale(1);
    // Ten frames are about 0.17 s, enough for both delays, so the calls were held back and not
    // lost.
    EXPECT_EQ(FramesOf(Run(10), "p:Ping").size(), 2u);
}

// A probe whose method schedules itself again with no delay. If a pass also took calls added while
// it runs, it would never end.
class Chain : public Probe {
    ENGINE_COMPONENT(Chain, Probe)
public:
    void Again() {
        Note("Again");
        Invoke("Again", 0);  // scheduled during the pass: waits for the next one
    }
    // Invoke() finds methods by name, so the method has to be registered here under the same text
    // that Again() passes.
    static void Reflect(engine::TypeBuilder<Chain>& t) { t.Method("Again", &Chain::Again); }
};
ENGINE_REGISTER_COMPONENT(Chain)

TEST_F(SchedulingRun, CallScheduledDuringThePassWaitsForTheNextFrame) {
    auto* c = GameObject::Create("c")->AddComponent<Chain>();
    c->Invoke("Again", 0);
    EXPECT_EQ(FramesOf(Run(3), "c:Again"), (std::vector<uint64_t>{1, 2, 3}));
}

// One routine for each kind of wait, with notes after the waits, so the log shows the frame in
// which a routine went on.
class Routines : public Probe {
    ENGINE_COMPONENT(Routines, Probe)
public:
    engine::Coroutine Seconds() {
        Note("begin");
        co_await engine::WaitForSeconds(0.5f);
        Note("scaled");
    }
    engine::Coroutine Realtime() {
        co_await engine::WaitForSecondsRealtime(0.5f);
        Note("real");
    }
    engine::Coroutine Frames() {
        co_await engine::NextFrame();
        Note("next");
        co_await engine::NextFrame();
        Note("next again");
    }
    engine::Coroutine Outer() {
        // The inner routine is started first because the wait needs its handle.
        auto inner = StartCoroutine(Seconds());
        co_await engine::WaitForRoutine(inner);
        Note("after inner");
    }
    engine::Coroutine Faulty() {
        // Puts the fault after a wait, so it happens while a frame runs the routine and not inside
        // the StartCoroutine() call. No test sets `other`, so the handle is empty when it is used.
        co_await engine::NextFrame();
        (void)other->name();
        Note("unreachable");
    }
    // Only Seconds is registered, so it is the one that can be started by its name.
    static void Reflect(engine::TypeBuilder<Routines>& t) { t.Routine("Seconds", &Routines::Seconds); }
};
ENGINE_REGISTER_COMPONENT(Routines)

TEST_F(SchedulingRun, RoutinesWaitAsTheirAwaitablesSay) {
    auto* r = GameObject::Create("r")->AddComponent<Routines>();
    // Removes the notes from adding the component, leaving "begin" as the only call the next check
    // can see.
    Take();
    r->StartCoroutine(r->Seconds());
    EXPECT_EQ(Take(), (Strings{"r:begin"}));  // the first part runs at once
    r->StartCoroutine(r->Realtime());
    r->StartCoroutine(r->Frames());
    auto log = Run(31);
    EXPECT_EQ(FramesOf(log, "r:scaled"), (std::vector<uint64_t>{30}));
    EXPECT_EQ(FramesOf(log, "r:real"), (std::vector<uint64_t>{30}));
    EXPECT_EQ(FramesOf(log, "r:next"), (std::vector<uint64_t>{1}));
    EXPECT_EQ(FramesOf(log, "r:next again"), (std::vector<uint64_t>{2}));
}

TEST_F(SchedulingRun, AtTimeScaleZeroOnlyFrameAndRealtimeWaitsEnd) {
    auto* r = GameObject::Create("r")->AddComponent<Routines>();
    engine::Time::SetTimeScale(0);
    // A new scale counts from the next frame, so one frame passes before the routines start.
    engine->RunFrame();
    r->StartCoroutine(r->Seconds());
    r->StartCoroutine(r->Realtime());
    r->StartCoroutine(r->Frames());
    auto log = Run(60);
    EXPECT_TRUE(FramesOf(log, "r:scaled").empty());
    EXPECT_EQ(FramesOf(log, "r:real").size(), 1u);
    EXPECT_EQ(FramesOf(log, "r:next again").size(), 1u);
}

TEST_F(SchedulingRun, DeactivationEndsRoutinesForGoodButDisablingDoesNot) {
    GameObject* go = GameObject::Create("r");
    auto* r = go->AddComponent<Routines>();
    r->StartCoroutine(r->Seconds());
    // Only the component is switched off here; its object stays active, and the wait still ends in
    // frame 30.
    r->SetEnabled(false);
    EXPECT_EQ(FramesOf(Run(30), "r:scaled").size(), 1u);

    r->SetEnabled(true);
    r->StartCoroutine(r->Seconds());
    // Off and on again with no frame between, so the routine must end at the deactivation itself
    // and must not resume with the object.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(FramesOf(Run(60), "r:scaled").empty());
}

TEST_F(SchedulingRun, RoutinesStopByNameAndWaitForEachOther) {
    auto* r = GameObject::Create("r")->AddComponent<Routines>();
    r->StartCoroutine("Seconds");
    r->StartCoroutine("NoSuchRoutine");
    r->StopCoroutine("Seconds");
    // Forty frames run past the 30 the wait takes, so a routine that was not stopped would show
    // up.
    EXPECT_TRUE(FramesOf(Run(40), "r:scaled").empty());

    r->StartCoroutine(r->Outer());
    auto log = Run(32);
    ASSERT_EQ(FramesOf(log, "r:after inner").size(), 1u);
    // The outer routine goes on in a later frame than the one that ends the inner; 32 frames leave
    // room for that.
    EXPECT_GT(FramesOf(log, "r:after inner")[0], FramesOf(log, "r:scaled")[0]);
}

TEST_F(SchedulingRun, AFaultInARoutineEndsOnlyThatRoutine) {
    auto* r = GameObject::Create("r")->AddComponent<Routines>();
    r->StartCoroutine(r->Faulty());
    r->StartCoroutine(r->Frames());
    engine::log::Capture capture;
    auto log = Run(3);
    EXPECT_EQ(capture.Count(engine::log::Level::Error), 1u);
    EXPECT_TRUE(FramesOf(log, "r:unreachable").empty());
    EXPECT_EQ(FramesOf(log, "r:next again").size(), 1u);
    // Both the routine that failed and the one that finished have left the scheduler.
    EXPECT_EQ(engine->routines().size(), 0u);
}

}  // namespace
}  // namespace testing_runtime
