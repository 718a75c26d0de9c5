/*
 * Drives one run of the game: RunFrame advances the clock, then hands each phase to the modules,
 * the schedulers and the lists of behaviours. RegisterBehaviour sorts behaviours into those lists
 * by the callbacks their type has, and ForgetBehaviours has to take them out before their memory
 * goes, since the lists hold raw pointers. Destruction asked for through MarkForDestruction is
 * queued by id and carried out after LateUpdate. Callbacks run through Guard, which keeps a
 * standard exception in one behaviour from ending the pass for the others.
 */
#include "engine/runtime/engine.h"

#include "engine/platform/log.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"
#include "engine/runtime/invoke_scheduler.h"
#include "engine/runtime/random.h"
#include "engine/runtime/routine_scheduler.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/scene_manager.h"
#include "engine/runtime/statics.h"

#include <algorithm>

namespace engine {

namespace detail {
namespace {
TimeState gIdleTime;
}
// Points at the current engine's clock, or at the idle one when there is no engine, so it is not
// null in either case.
TimeState* gTime = &gIdleTime;
}  // namespace detail

namespace {
Engine* gCurrent = nullptr;
}

Engine& Engine::Current() {
    if (!gCurrent) throw std::logic_error("no engine is running");
    return *gCurrent;
}

Engine* Engine::CurrentOrNull() { return gCurrent; }

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    // Engines nest like a stack: the destructor puts previous_ back, so an inner engine has to end
    // before the outer one.
    previous_ = gCurrent;
    // Set before the members below are built, so that code they run can already reach the current
    // engine.
    gCurrent = this;
    detail::gTime = &time_;
    Random::InitState(config_.seed);
    // A new engine is a new run of the game: class-wide fields start from their first values.
    StaticFields::Instance().ResetAll();
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    assets_ = std::make_unique<AssetStore>(config_.contentDir);
    invokes_ = std::make_unique<InvokeScheduler>();
    routines_ = std::make_unique<RoutineScheduler>();
    scenes_ = std::make_unique<SceneList>(*this, config_.contentDir);
}

Engine::~Engine() {
    // Objects go first, while the schedulers and modules they talk to still exist.
    UnloadScene(scenes_->active());
    UnloadScene(*persistent_);
    routines_.reset();
    scenes_.reset();
    persistent_.reset();
    assets_.reset();
    // The kept lookups point into modules_, so they go before it.
    moduleLookups_.clear();
    modules_.clear();
    // Put back last, so that the destructors run above still find this engine as the current one.
    gCurrent = previous_;
    detail::gTime = previous_ ? &previous_->time_ : &detail::gIdleTime;
}

void Engine::AddModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
    // A kept answer may be null for a type that the new module provides.
    moduleLookups_.clear();
}

Scene& Engine::activeScene() const { return scenes_->active(); }

// The active scene comes first, so FindObjectOfType prefers its objects to those that survive
// loads.
std::vector<Scene*> Engine::loadedScenes() const { return {&scenes_->active(), persistent_.get()}; }

void Engine::RunFrame(std::optional<double> unscaledSeconds) {
    auto phase = [this](FramePhase p, auto&& work) {
        if (!config_.profileFrames) return work();
        const auto start = FrameProfile::Clock::now();
        work();
        profile_.Add(p, FrameProfile::Clock::now() - start);
    };
    phase(FramePhase::Clock, [&] { AdvanceClock(unscaledSeconds); });
    phase(FramePhase::Input, [&] {
        for (auto& m : modules_) m->BeginFrame();
        DeliverQueuedMessages();
    });
    phase(FramePhase::Start, [&] { RunPendingStarts(); });
    phase(FramePhase::Fixed, [&] { RunFixedSteps(); });
    phase(FramePhase::Update, [&] { RunUpdates(); });
    phase(FramePhase::Delayed, [&] {
        // With a time scale of 0 the scaled clock stands still and delayed calls are skipped.
        // Routines still get their pass, because waits for the next frame or for real time go on
        // during a pause.
        if (time_.deltaTime > 0) invokes_->RunDue(*this, time_.time);
        routines_->ResumeFramePass(*this);
        // Catches behaviours created since the first pass, for instance in Update or by the calls
        // just run, so that they have started before LateUpdate.
        RunPendingStarts();
    });
    phase(FramePhase::EngineUpdate, [&] {
        for (auto& m : modules_) m->Update(time_.deltaTime);
    });
    phase(FramePhase::LateUpdate, [&] { RunLateUpdates(); });
    phase(FramePhase::Destruction, [&] {
        ProcessDestruction();
        try {
            // Loads come after destruction and outside any behaviour callback, so no behaviour is
            // unloaded while its own method is running. Broken content becomes a recorded failure
            // instead of an exception out of RunFrame.
            scenes_->ProcessRequests();
        } catch (const ContentError& e) {
            Fail(e.what());
        }
    });
    phase(FramePhase::Draw, [&] {
        for (auto& m : modules_) m->Render();
        RunOnGUI();
        for (auto& m : modules_) m->AfterGUI();
    });
    if (config_.profileFrames) profile_.CountFrame();
}

void Engine::AdvanceClock(std::optional<double> unscaledSeconds) {
    const double unscaled = unscaledSeconds.value_or(config_.headlessFrameSeconds);
    time_.frameCount++;
    time_.unscaledDeltaTime = static_cast<float>(unscaled);
    // Headless frames count exact steps, so that 60 frames make exactly one second.
    if (unscaledSeconds) time_.unscaledTime += unscaled;
    else time_.unscaledTime = static_cast<double>(++headlessFrames_) * config_.headlessFrameSeconds;
    // The limit applies after scaling and to scaled time alone: with a maximum of 0.1, a measured
    // frame of 0.5 s at scale 1 moves time by 0.1 and unscaledTime by the full 0.5.
    const double scaled = std::min(unscaled * time_.timeScale, static_cast<double>(time_.maximumDeltaTime));
    time_.deltaTime = static_cast<float>(scaled);
    time_.time += scaled;
}

void Engine::QueueMessage(std::string objectName, std::string method, std::string argument) {
    queuedMessages_.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

void Engine::QueueFocus(bool focused) { queuedFocus_.push_back(focused); }

void Engine::DeliverQueuedMessages() {
    // Taken out of the queue first, so that changes queued by the callbacks wait for the next
    // frame.
    auto focus = std::exchange(queuedFocus_, {});
    for (bool focused : focus) {
        const size_t count = allBehaviours_.size();
        for (size_t i = 0; i < count; ++i) {
            Behaviour* b = allBehaviours_[i];
            if (b && b->isActiveAndEnabled())
                Guard(b, "OnApplicationFocus", [&] { b->OnApplicationFocus(focused); });
        }
    }
    auto messages = std::exchange(queuedMessages_, {});
    for (const QueuedMessage& m : messages) {
        const Value argument(m.argument);
        if (!SendMessage(m.object, m.method, &argument))
            LogWarn("a message {} for \"{}\" found no such active object", m.method, m.object);
    }
}

// The result tells whether an object of that name was found, not whether a component had the
// method.
bool Engine::SendMessage(const std::string& objectName, const std::string& method, const Value* argument) {
    GameObject* target = GameObject::Find(objectName);
    if (!target) return false;
    target->SendMessage(method, argument);
    return true;
}

void Engine::RegisterBehaviour(Behaviour* b) {
    const TypeInfo& type = b->GetType();
    allBehaviours_.push_back(b);
    if (type.hasUpdate) updateList_.push_back(b);
    if (type.hasFixedUpdate) fixedUpdateList_.push_back(b);
    if (type.hasLateUpdate) lateUpdateList_.push_back(b);
    if (type.hasOnGUI) onGuiList_.push_back(b);
}

// The two flags keep a behaviour from being queued twice or started twice, however often it is
// enabled.
void Engine::QueueStart(Behaviour* b) {
    if (b->startQueued_ || b->started_) return;
    b->startQueued_ = true;
    pendingStarts_.push_back(b);
}

void Engine::RunPendingStarts() {
    // Starts may create objects whose Start also belongs to this pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        // Read by index on each turn, because a Start that creates objects may grow the vector and
        // move its storage.
        Behaviour* b = pendingStarts_[i];
        b->startQueued_ = false;
        // One that is inactive when its turn comes loses its place; with startQueued_ cleared, a
        // later QueueStart can put it in line again.
        if (b->started_ || !b->isActiveAndEnabled()) continue;
        // Set before the call, so that a QueueStart from within Start does nothing.
        b->started_ = true;
        b->RefreshRunnable();
        Guard(b, "Start", [&] { b->Start(); });
    }
    pendingStarts_.clear();
}

namespace {
// Visits the behaviours of a list as it was when the pass began; those added meanwhile have not
// started and wait for the next frame.
template <class F>
void ForEachRunnable(std::vector<Behaviour*>& list, F&& call) {
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        if (b->IsRunnable()) call(b);
    }
}
}  // namespace

void Engine::RunFixedSteps() {
    // Runs as many steps as fit into the scaled time reached. With steps of 0.02 and frames of
    // 1/60 s from zero, the first frame (0.0167) runs none and the second (0.0333) runs one. The
    // 1e-9 lets a step through when rounding leaves time a hair short of it. The step length must
    // be above zero, or the loop would not end.
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9) {
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        ForEachRunnable(fixedUpdateList_, [&](Behaviour* b) { Guard(b, "FixedUpdate", [&] { b->FixedUpdate(); }); });
        for (auto& m : modules_) m->FixedStep(time_.fixedDeltaTime);
        // Comes after the modules' step, so these routines see its results.
        routines_->ResumeFixedUpdate(*this);
        time_.inFixedStep = false;
    }
}

void Engine::RunUpdates() {
    ForEachRunnable(updateList_, [&](Behaviour* b) { Guard(b, "Update", [&] { b->Update(); }); });
}

void Engine::RunLateUpdates() {
    ForEachRunnable(lateUpdateList_, [&](Behaviour* b) { Guard(b, "LateUpdate", [&] { b->LateUpdate(); }); });
}

void Engine::RunOnGUI() {
    ForEachRunnable(onGuiList_, [&](Behaviour* b) { Guard(b, "OnGUI", [&] { b->OnGUI(); }); });
}

void Engine::ReportError(const Component* where, const char* callback, const char* kind, const char* what) {
    LogError("{} {}: {}: {}", where ? where->Describe() : std::string("(engine)"), callback, kind, what);
}

// Keeps and logs the first failure alone; the frame goes on, and the owner of the engine reads
// failure() afterwards.
void Engine::Fail(const std::string& message) {
    if (!failure_) {
        LogError("{}", message);
        failure_ = message;
    }
}

// Stores the id, since the object may be gone by the time it is due. The delay counts in scaled
// time, so it stands still during a pause; a negative one counts as zero.
void Engine::MarkForDestruction(GameObject* go, float delay) {
    if (!go) return;
    pendingDestroy_.push_back({go->GetInstanceId(), false, time_.time + std::max(0.0f, delay)});
}

void Engine::MarkForDestruction(Component* c, float delay) {
    if (!c) return;
    // Tree walks and destruction use an object's transform without a null check, so it has to live
    // as long as the object.
    if (dynamic_cast<Transform*>(c)) {
        LogError("{}: a transform cannot be destroyed on its own", c->Describe());
        return;
    }
    pendingDestroy_.push_back({c->GetInstanceId(), true, time_.time + std::max(0.0f, delay)});
}

void Engine::ProcessDestruction() {
    // Callbacks of destroyed objects may destroy more; those due now go in this same pass.
    for (;;) {
        std::vector<PendingDestroy> due;
        // Due entries leave the queue before any callback runs, because callbacks may add to
        // pendingDestroy_.
        std::erase_if(pendingDestroy_, [&](const PendingDestroy& p) {
            if (p.due > time_.time + 1e-9) return false;
            due.push_back(p);
            return true;
        });
        if (due.empty()) break;
        for (const PendingDestroy& p : due) {
            // Null when an earlier entry already took this object, as when it was queued twice or
            // together with its parent.
            Object* o = LookupObject(p.id);
            if (!o) continue;
            if (p.isComponent) DestroyImmediate(static_cast<Component*>(o));
            else DestroyNow(static_cast<GameObject*>(o));
        }
    }
}

namespace {
// Lists a parent before its children, which is also the order in which their OnDisable and
// OnDestroy run.
void CollectTree(GameObject* go, std::vector<GameObject*>& objects, std::vector<Behaviour*>& behaviours) {
    objects.push_back(go);
    for (Component* c : go->Components())
        if (auto* b = GameObject::As<Behaviour>(c)) behaviours.push_back(b);
    for (Transform* t : go->transform()->children()) CollectTree(t->gameObject(), objects, behaviours);
}
}  // namespace

// Ends the life of behaviours: OnDisable for the enabled, OnDestroy for the awoken, and no more
// delayed calls, routines or list places.
static void EndBehaviours(Engine& engine, const std::vector<Behaviour*>& behaviours) {
    // Ids are read while all behaviours still exist. A callback may delete a later one, so the
    // loops look up the id and compare pointers before touching the behaviour.
    std::vector<ObjectId> ids;
    for (Behaviour* b : behaviours) ids.push_back(b->GetInstanceId());
    for (size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i];
        if (LookupObject(ids[i]) != b || !b->isActiveAndEnabled()) continue;
        engine.Guard(b, "OnDisable", [&] { b->OnDisable(); });
    }
    // A second loop, so that delayed calls and routines begun by any OnDisable above are stopped
    // too.
    for (size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i];
        if (LookupObject(ids[i]) != b) continue;
        engine.invokes().Cancel(ids[i]);
        engine.routines().StopAll(ids[i]);
    }
}

void Engine::DestroyNow(GameObject* go) {
    std::vector<GameObject*> objects;
    std::vector<Behaviour*> behaviours;
    CollectTree(go, objects, behaviours);
    const ObjectId id = go->GetInstanceId();
    for (GameObject* o : objects) o->destroyPending_ = true;
    EndBehaviours(*this, behaviours);
    for (Behaviour* b : behaviours)
        if (LookupObject(b->GetInstanceId()) == b && b->awoken_) Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
    // A callback may have destroyed this object already, which leaves nothing to delete.
    if (LookupObject(id) != go) return;
    ForgetBehaviours(behaviours);
    // Ownership: a child belongs to its parent, a root to its scene.
    Transform* t = go->transform();
    if (t->parent()) {
        // Leaves the parent first, so that its list of children keeps no pointer to the deleted
        // object.
        t->DetachFromParent();
        delete go;
    } else if (Scene* s = go->scene()) {
        s->RemoveRoot(go).reset();
    } else {
        delete go;
    }
}

void Engine::DestroyImmediate(GameObject* go) {
    if (go) DestroyNow(go);
}

void Engine::DestroyImmediate(Component* c) {
    if (!c) return;
    GameObject* go = c->gameObject();
    std::vector<Behaviour*> behaviours;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        behaviours.push_back(b);
        // Pairs OnDisable with an earlier OnEnable. The flag is cleared before the call, so a
        // nested destruction does not call it again.
        if (b->onEnableCalled_) {
            b->onEnableCalled_ = false;
            Guard(b, "OnDisable", [&] { b->OnDisable(); });
        }
        invokes_->Cancel(b->GetInstanceId());
        routines_->StopAll(b->GetInstanceId());
        if (b->awoken_) Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
        ForgetBehaviours(behaviours);
    }
    auto& owned = go->components_;
    auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == c; });
    if (it == owned.end()) return;
    // The view holds plain pointers, so its entry goes before the erase below, which deletes the
    // component.
    std::erase(go->componentView_, c);
    owned.erase(it);
}

void Engine::ForgetBehaviours(const std::vector<Behaviour*>& gone) {
    if (gone.empty()) return;
    // Sorted once so that each list entry needs a binary search instead of a full scan: with 1000
    // behaviours leaving, about ten comparisons. Pointers are compared, not followed.
    std::vector<Behaviour*> sorted = gone;
    std::sort(sorted.begin(), sorted.end());
    auto isGone = [&](Behaviour* b) { return std::binary_search(sorted.begin(), sorted.end(), b); };
    for (auto* list : {&updateList_, &fixedUpdateList_, &lateUpdateList_, &onGuiList_, &allBehaviours_, &pendingStarts_})
        std::erase_if(*list, isGone);
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // Scenes own roots only, so a child takes its whole tree along to the persistent scene.
    GameObject* root = go->transform()->root()->gameObject();
    Scene* from = root->scene();
    if (!from || from == persistent_.get()) return;
    persistent_->InsertRoot(from->RemoveRoot(root).release(), -1);
}

void Engine::UnloadScene(Scene& scene) {
    // Modules hear of it first, while the scene's objects are still whole.
    for (auto& m : modules_) m->SceneUnloading(scene);
    std::vector<GameObject*> objects;
    std::vector<Behaviour*> behaviours;
    for (GameObject* root : scene.roots()) CollectTree(root, objects, behaviours);
    for (GameObject* o : objects) o->destroyPending_ = true;
    EndBehaviours(*this, behaviours);
    for (Behaviour* b : behaviours)
        if (b->awoken_ && LookupObject(b->GetInstanceId()) == b) Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
    ForgetBehaviours(behaviours);
    // The scene's list is emptied before the deletes, so that it holds no pointer to a root
    // already deleted.
    auto roots = scene.roots_;
    scene.roots_.clear();
    for (GameObject* root : roots) delete root;
    // Drops requests whose objects went with the scene; those for objects still alive stay queued.
    std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return LookupObject(p.id) == nullptr; });
}

void Engine::SceneLoaded(Scene& scene) {
    for (auto& m : modules_) m->SceneLoaded(scene);
}


// These three throw std::logic_error when no engine is running.
void Destroy(GameObject* go, float delay) { Engine::Current().MarkForDestruction(go, delay); }
void Destroy(Component* c, float delay) { Engine::Current().MarkForDestruction(c, delay); }
void DontDestroyOnLoad(GameObject* go) { Engine::Current().DontDestroyOnLoad(go); }

}  // namespace engine
