#pragma once
// A small world for runtime tests: an engine over a temporary content folder, a probe behaviour
// that records its callbacks, and helpers to write content files.
#include "engine/runtime/component.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_runtime {

// Every probe appends "name:Callback" here.
std::vector<std::string>& Calls();

class Probe : public engine::Behaviour {
    ENGINE_COMPONENT(Probe, engine::Behaviour)
public:
    std::string label;
    engine::Ref<engine::GameObject> other;
    int counter = 0;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Ping() { Note("Ping"); }
    void Pong() { Note("Pong"); }
    void Count(int n) { counter += n; }
    void Note(const std::string& what) { Calls().push_back((label.empty() ? name() : label) + ":" + what); }
    static void Reflect(engine::TypeBuilder<Probe>& t) {
        t.Field("label", &Probe::label).Field("other", &Probe::other).Field("counter", &Probe::counter)
            .Method("Ping", &Probe::Ping).Method("Pong", &Probe::Pong).Method("Count", &Probe::Count);
    }
};

// The calls without the fixed steps, whose number depends only on the clock.
inline std::vector<std::string> WithoutFixed(std::vector<std::string> calls) {
    std::erase_if(calls, [](const std::string& c) { return c.ends_with(":FixedUpdate"); });
    return calls;
}

class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest();
    ~RuntimeTest() override;
    // A fresh engine over the same content.
    void Restart();
    void WriteFile(const std::string& relative, const std::string& text);
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }
    // Calls recorded since the last Take.
    std::vector<std::string> Take();

    std::filesystem::path content;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testing_runtime
