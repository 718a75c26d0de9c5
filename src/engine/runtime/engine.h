#pragma once
// The runtime: one Engine per run of the game. It owns the scenes, the clock, the delayed calls,
// the routines, the behaviour lists and the engine modules, and runs the frame:
//
//   clock -> input and host messages -> pending Start -> fixed steps (FixedUpdate, physics,
//   contact messages, routines waiting for the fixed step) -> Update -> due delayed calls, then
//   routines, then Start for behaviours created this frame -> engine updates (modules) ->
//   LateUpdate -> deferred destruction, then a requested scene load -> drawing (modules, OnGUI).
//
// RunFrame() is that list; each phase is timed into the frame profile.
#include "engine/runtime/coroutine.h"
#include "engine/runtime/frame_profile.h"
#include "engine/runtime/time.h"
#include "engine/runtime/value.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Scene;
class SceneList;
class InvokeScheduler;
class RoutineScheduler;
class AssetStore;
class Transform;

// A subsystem that takes part in the frame (physics, animation, drawing, input, ...).
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual const char* Name() const = 0;
    virtual void BeginFrame() {}            // phase 2: input events become this frame's state
    virtual void FixedStep(float /*dt*/) {} // phase 4, after the behaviours' FixedUpdate
    virtual void Update(float /*dt*/) {}    // phase 7, on scaled time
    virtual void Render() {}                // phase 10, before the OnGUI pass
    virtual void AfterGUI() {}              // phase 10, after the OnGUI pass
    virtual void SceneUnloading(Scene& /*scene*/) {}
    virtual void SceneLoaded(Scene& /*scene*/) {}
};

// Raised for broken content; it ends the run with a clear message instead of a crash.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct EngineConfig {
    std::filesystem::path contentDir;  // holds scenes/, levels/, prefabs/, anim/
    bool headless = true;
    double headlessFrameSeconds = 1.0 / 60.0;
    uint64_t seed = 1;
    // Whether each frame's phases are timed for profile(); a run that reports no profile skips
    // the clock reads, twenty a frame.
    bool profileFrames = true;
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run; set by the constructor.
    static Engine& Current();
    static Engine* CurrentOrNull();

    const EngineConfig& config() const { return config_; }
    void AddModule(std::unique_ptr<EngineModule> module);
    // The first module that is a T. Answers are kept until the next module is added: modules are
    // asked for every frame, and dynamic_cast compares type names.
    template <class T>
    T* FindModule() const {
        const void* type = &typeid(T);
        for (const auto& [kind, module] : moduleLookups_)
            if (kind == type) return static_cast<T*>(module);
        T* found = nullptr;
        for (const auto& m : modules_)
            if ((found = dynamic_cast<T*>(m.get()))) break;
        moduleLookups_.emplace_back(type, found);
        return found;
    }

    // One whole frame. `unscaledSeconds` is the measured frame time in a window; headless
    // frames pass nothing and advance the configured fixed amount.
    void RunFrame(std::optional<double> unscaledSeconds = std::nullopt);
    FrameProfile& profile() { return profile_; }

    TimeState& time() { return time_; }
    SceneList& scenes() { return *scenes_; }
    AssetStore& assets() { return *assets_; }
    InvokeScheduler& invokes() { return *invokes_; }
    RoutineScheduler& routines() { return *routines_; }

    // The scene new objects go to, and the scene of objects that survive loads.
    Scene& activeScene() const;
    Scene& persistentScene() const { return *persistent_; }
    std::vector<Scene*> loadedScenes() const;

    // Host callbacks and focus changes are queued and delivered at the start of the next frame.
    void QueueMessage(std::string objectName, std::string method, std::string argument);
    void QueueFocus(bool focused);
    // Calls a method by name on every component of the active object named so.
    bool SendMessage(const std::string& objectName, const std::string& method, const Value* argument);

    // Runs one callback; a missing reference or other error inside it is logged and contained.
    template <class F>
    void Guard(const Component* where, const char* callback, F&& f);

    // Broken content found while running ends the run after this frame.
    void Fail(const std::string& message);
    const std::optional<std::string>& failure() const { return failure_; }
    // A quit request from the game (ends the run after this frame).
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Life-cycle plumbing used by GameObject and Behaviour.
    void RegisterBehaviour(Behaviour* b);
    void QueueStart(Behaviour* b);
    void MarkForDestruction(GameObject* go, float delay);
    void MarkForDestruction(Component* c, float delay);
    // Deletes a detached object or component now (used by loaders on failure).
    void DestroyImmediate(GameObject* go);
    void DestroyImmediate(Component* c);
    void DontDestroyOnLoad(GameObject* go);

private:
    friend class SceneList;
    void UnloadScene(Scene& scene);
    void SceneLoaded(Scene& scene);
    void AdvanceClock(std::optional<double> unscaledSeconds);
    void DeliverQueuedMessages();
    void RunPendingStarts();
    void RunFixedSteps();
    void RunUpdates();
    void RunLateUpdates();
    void RunOnGUI();
    void ProcessDestruction();
    void ForgetBehaviours(const std::vector<Behaviour*>& gone);
    void DestroyNow(GameObject* go);
    void ReportError(const Component* where, const char* callback, const char* kind, const char* what);

    EngineConfig config_;
    TimeState time_;
    FrameProfile profile_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    mutable std::vector<std::pair<const void*, void*>> moduleLookups_;  // FindModule's answers
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<SceneList> scenes_;
    std::unique_ptr<AssetStore> assets_;
    std::unique_ptr<InvokeScheduler> invokes_;
    std::unique_ptr<RoutineScheduler> routines_;

    std::vector<Behaviour*> updateList_, fixedUpdateList_, lateUpdateList_, onGuiList_, allBehaviours_;
    std::vector<Behaviour*> pendingStarts_;
    struct PendingDestroy {
        ObjectId id;
        bool isComponent;
        double due;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    struct QueuedMessage {
        std::string object, method, argument;
    };
    std::vector<QueuedMessage> queuedMessages_;
    std::vector<bool> queuedFocus_;
    std::optional<std::string> failure_;
    bool quitRequested_ = false;
    uint64_t headlessFrames_ = 0;
    Engine* previous_ = nullptr;
};

template <class F>
void Engine::Guard(const Component* where, const char* callback, F&& f) {
    try {
        f();
    } catch (const MissingReference& e) {
        ReportError(where, callback, "missing reference", e.what());
    } catch (const ContentError& e) {
        Fail(e.what());
    } catch (const std::exception& e) {
        ReportError(where, callback, "error", e.what());
    }
}

// Free functions of the object API, acting on the current engine.
GameObject* Instantiate(GameObject* original);
GameObject* Instantiate(GameObject* original, Transform* parent);
GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
void Destroy(GameObject* go, float delay = 0);
void Destroy(Component* c, float delay = 0);
void DontDestroyOnLoad(GameObject* go);

}  // namespace engine
