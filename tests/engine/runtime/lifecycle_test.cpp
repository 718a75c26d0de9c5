// Frame order and the life cycle of behaviours.
#include "fixture.h"

#include "engine/platform/log.h"
#include "engine/runtime/routine_scheduler.h"
#include "engine/runtime/scene_manager.h"

using engine::GameObject;
using testing_runtime::Probe;
using Strings = std::vector<std::string>;

namespace testing_runtime {
namespace {

// A module that notes the phases it takes part in.
class PhaseProbe : public engine::EngineModule {
public:
    const char* Name() const override { return "phase probe"; }
    // Writes to the log the probes use, so one list shows how modules and behaviours interleave.
    void BeginFrame() override { Calls().push_back("module:BeginFrame"); }
    void FixedStep(float) override { Calls().push_back("module:FixedStep"); }
    void Update(float) override { Calls().push_back("module:Update"); }
    void Render() override { Calls().push_back("module:Render"); }
};

// Covers three ways to be called later in one frame: Start itself, an Invoke with no delay, and a
// coroutine that is split over two frames.
class Stepper : public Probe {
    ENGINE_COMPONENT(Stepper, Probe)
public:
    void Start() override {
        Note("Start");
        Invoke("Ping", 0);
        StartCoroutine(Steps());
    }
    engine::Coroutine Steps() {
        Note("routine 1");
        co_await engine::NextFrame();
        Note("routine 2");
    }
};
ENGINE_REGISTER_COMPONENT(Stepper)

// Reads its handle in Update, so a destroyed target makes the step fail.
class Dereferencer : public Probe {
    ENGINE_COMPONENT(Dereferencer, Probe)
public:
    void Update() override {
        // The handle is read before Note is reached, so a failing step leaves no entry in the log.
        const std::string& n = other->name();
        Note("read " + n);
    }
};
ENGINE_REGISTER_COMPONENT(Dereferencer)

using LifecycleTest = RuntimeTest;


// Pins the complete order of a frame, first without and then with a fixed step.
TEST_F(LifecycleTest, OneFrameRunsItsPhasesInOrder) {
    engine->AddModule(std::make_unique<PhaseProbe>());
    GameObject::Create("a")->AddComponent<Stepper>();
    // Awake and OnEnable have already run inside AddComponent, before any frame.
    EXPECT_EQ(Take(), (Strings{"a:Awake", "a:OnEnable"}));

    engine->RunFrame();  // 1/60 s: no fixed step yet
    // Ping comes after Update although Invoke was called before StartCoroutine, whose first part
    // is logged before Update.
    EXPECT_EQ(Take(), (Strings{"module:BeginFrame", "a:Start", "a:routine 1", "a:Update", "a:Ping", "module:Update",
                               "a:LateUpdate", "module:Render", "a:OnGUI"}));
    // One frame is about 0.0167 s, short of a step; two make about 0.033 s, which holds one step
    // but not two. The coroutine resumes after Update.
    engine->RunFrame();  // 2/60 s: one fixed step of 0.02 s
    EXPECT_EQ(Take(), (Strings{"module:BeginFrame", "a:FixedUpdate", "module:FixedStep", "a:Update", "a:routine 2",
                               "module:Update", "a:LateUpdate", "module:Render", "a:OnGUI"}));
}

// A module is found by its type, the first one added that is of it; a lookup made before a
// module was added does not hide it afterwards.
TEST_F(LifecycleTest, ModulesAreFoundByTypeAfterEachAddition) {
    EXPECT_EQ(engine->FindModule<PhaseProbe>(), nullptr);
    auto first = std::make_unique<PhaseProbe>();
    PhaseProbe* added = first.get();
    engine->AddModule(std::move(first));
    EXPECT_EQ(engine->FindModule<PhaseProbe>(), added);
    // Asking for the base class also matches, so the lookup goes by kind and not by exact type.
    EXPECT_EQ(engine->FindModule<engine::EngineModule>(), added);
    engine->AddModule(std::make_unique<PhaseProbe>());
    EXPECT_EQ(engine->FindModule<PhaseProbe>(), added);
}

// Each case acts on a fresh probe that has already started, and expects just the callbacks made
// during the act itself. Destroy therefore expects none, as its callbacks come later, in the next
// frame.
TEST_F(LifecycleTest, ActivationAndEnablingFollowTheRules) {
    struct Case {
        const char* name;
        std::function<void(GameObject*, Probe*)> act;
        Strings expected;
    };
    const std::vector<Case> cases = {
        {"deactivate then reactivate: no second Start",
         [](GameObject* go, Probe*) {
             go->SetActive(false);
             go->SetActive(true);
         },
         {"p:OnDisable", "p:OnEnable"}},
        {"disable the behaviour", [](GameObject*, Probe* p) { p->SetEnabled(false); }, {"p:OnDisable"}},
        {"disable twice", [](GameObject*, Probe* p) {
             p->SetEnabled(false);
             p->SetEnabled(false);
         },
         {"p:OnDisable"}},
        {"destroy", [](GameObject* go, Probe*) { engine::Destroy(go); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("p");
        Probe* p = go->AddComponent<Probe>();
        // Gets Start out of the way and Take drops it, so that a second Start would show up in the
        // result.
        engine->RunFrame();
        Take();
        c.act(go, p);
        EXPECT_EQ(Take(), c.expected);
        engine->RunFrame();
        Take();
        // Clears the object so the next case starts without a leftover "p". After the destroy case
        // it is already gone, and Find gives null here.
        engine::Destroy(GameObject::Find("p"));
        engine->RunFrame();
        Take();
    }
}

// Starts with both switches off, the object inactive and the behaviour disabled, then turns them
// on one at a time to show which callback waits for which.
TEST_F(LifecycleTest, AwakeWaitsForFirstActivationAndStartForEnabling) {
    auto detached = GameObject::CreateDetached("late");
    detached->SetActive(false);
    Probe* p = detached->AddComponent<Probe>();
    p->SetEnabled(false);
    // The scene takes ownership here, so the test goes on with the plain pointer that AddRoot
    // returns.
    GameObject* go = engine->activeScene().AddRoot(std::move(detached));
    engine->RunFrame();
    EXPECT_TRUE(Take().empty());

    go->SetActive(true);  // Awake even though disabled; no OnEnable, no Start
    engine->RunFrame();
    EXPECT_EQ(Take(), (Strings{"late:Awake"}));

    p->SetEnabled(true);
    engine->RunFrame();
    EXPECT_EQ(WithoutFixed(Take()), (Strings{"late:OnEnable", "late:Start", "late:Update", "late:LateUpdate", "late:OnGUI"}));
}

// The second probe sits on a child, which shows that the whole tree is awake before the first
// Start.
TEST_F(LifecycleTest, LoadingSceneAwakensEverythingBeforeAnyStart) {
    WriteFile("scenes/two.json", R"({"name": "Two", "objects": [
        {"name": "a", "components": [{"type": "Probe"}]},
        {"name": "b", "children": [{"name": "c", "components": [{"type": "Probe"}]}]}]})");
    engine->scenes().LoadFileNow(content / "scenes/two.json");
    engine->RunFrame();
    Strings calls = Take();
    // Two probes give two Awakes, two OnEnables and two Starts, six entries; the rest of the frame
    // is cut off. Had there been fewer, resize would pad with empty strings and the comparison
    // would fail cleanly.
    calls.resize(6);
    EXPECT_EQ(calls, (Strings{"a:Awake", "a:OnEnable", "c:Awake", "c:OnEnable", "a:Start", "c:Start"}));
}

TEST_F(LifecycleTest, DestroyedObjectStaysUntilTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("doomed");
    go->AddComponent<Probe>();
    engine::Ref<GameObject> handle(go);
    engine->RunFrame();
    Take();
    // From here until the frame ends, the object can still be found and its handle still counts as
    // set.
    engine::Destroy(go);
    EXPECT_EQ(GameObject::Find("doomed"), go);
    EXPECT_TRUE(handle);
    engine->RunFrame();
    // The doomed probe gets its Update and LateUpdate but no OnGUI, so removal falls between
    // LateUpdate and OnGUI.
    EXPECT_EQ(WithoutFixed(Take()), (Strings{"doomed:Update", "doomed:LateUpdate", "doomed:OnDisable", "doomed:OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(GameObject::Find("doomed"), nullptr);
    EXPECT_THROW(handle->name(), engine::MissingReference);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    GameObject* go = GameObject::Create("later");
    engine::Ref<GameObject> handle(go);
    engine::Destroy(go, 0.5f);
    // 29 frames of 1/60 s come to about 0.483 s, just under the delay.
    Frames(29);
    EXPECT_TRUE(handle);
    engine->RunFrame();  // frame 30: time 0.5
    EXPECT_FALSE(handle);

    GameObject* frozen = GameObject::Create("frozen");
    engine::Ref<GameObject> frozenHandle(frozen);
    // With time standing still, 60 more frames add nothing towards the 0.1 s delay.
    engine::Time::SetTimeScale(0);
    engine::Destroy(frozen, 0.1f);
    Frames(60);
    EXPECT_TRUE(frozenHandle);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAndTheirRoutines) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    auto* stepper = child->AddComponent<Stepper>();
    engine::Ref<Stepper> handle(stepper);
    engine->RunFrame();
    // Steps is waiting at its NextFrame, so one routine is still held when the parent is
    // destroyed.
    EXPECT_EQ(engine->routines().size(), 1u);
    engine::Destroy(parent);
    engine->RunFrame();
    EXPECT_FALSE(handle);
    EXPECT_EQ(engine->routines().size(), 0u);
}

// An exception in one callback must cost that callback alone, and be logged with the object, type
// and callback names.
TEST_F(LifecycleTest, MissingReferenceIsContainedAtTheCallback) {
    GameObject* target = GameObject::Create("target");
    GameObject* reader = GameObject::Create("reader");
    auto* dereferencer = reader->AddComponent<Dereferencer>();
    dereferencer->other = target;
    GameObject::Create("bystander")->AddComponent<Probe>();
    engine::Destroy(target);
    // The target lives through this frame's Update, so the read still succeeds and its entry is
    // dropped. The handle is dead from the next frame on.
    engine->RunFrame();
    Take();

    // Opened after the first frame, so it collects lines from the failing frame alone.
    engine::log::Capture capture;
    engine->RunFrame();
    const auto errors = capture.Lines(engine::log::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("'reader' Dereferencer Update"), std::string::npos) << errors[0].text;
    // The failing step is undone; its own later callbacks and everyone else's still run.
    EXPECT_EQ(WithoutFixed(Take()), (Strings{"bystander:Update", "reader:LateUpdate", "bystander:LateUpdate", "reader:OnGUI",
                               "bystander:OnGUI"}));
}

}  // namespace
}  // namespace testing_runtime
