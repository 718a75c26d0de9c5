/*
 * Starts the input system clean with its bindings when the module is built, then hands it the
 * window's queued events once per frame.
 */
#include "engine/input/input_module.h"

#include "engine/input/input_system.h"
#include "engine/window/platform_events.h"

namespace engine {

std::filesystem::path InputModule::BindingsFile(const std::filesystem::path& contentDir) {
    return contentDir / "input" / "bindings.json";
}

InputModule::InputModule() : InputModule(Bindings::Load(BindingsFile(Engine::Current().config().contentDir))) {}

InputModule::InputModule(Bindings bindings) {
    InputSystem& input = InputSystem::Current();
    input.Reset();
    input.SetBindings(std::move(bindings));
    PlatformEventQueue().clear();
}

void InputModule::BeginFrame() {
    std::vector<PlatformEvent> events;
    // The swap empties the queue before dispatch, so events queued meanwhile wait for the next
    // frame.
    events.swap(PlatformEventQueue());
    InputSystem::Current().BeginFrame(events);
}

}  // namespace engine
