#pragma once
// The input's part of the frame: in phase 2 it drains the window's event queue (empty when
// headless; scripts feed the input system directly) and fixes this frame's input state.
#include "engine/input/bindings.h"
#include "engine/runtime/engine.h"

#include <filesystem>

namespace engine {

class InputModule : public EngineModule {
public:
    // Bindings from input/bindings.json in the current engine's content folder.
    InputModule();
    explicit InputModule(Bindings bindings);
    const char* Name() const override { return "input"; }
    void BeginFrame() override;

    static std::filesystem::path BindingsFile(const std::filesystem::path& contentDir);
};

}  // namespace engine
