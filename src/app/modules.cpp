#include "app/modules.h"

#include "engine/anim/animation_module.h"
#include "engine/audio/audio_module.h"
#include "engine/input/input_module.h"
#include "engine/motion/motion_module.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_module.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_module.h"

#include <memory>

namespace app {

// Modules run each phase in the order they were added: physics steps with the fixed update,
// animation before the path followers that may read poses, agents after the paths, sound after
// everything that moves or starts sources, drawing before the UI that lays its canvases over the
// 3D view, and input after the window has polled its events.
void InstallModules(engine::Engine& engine, const Options&, engine::Window* window) {
    engine.AddModule(std::make_unique<engine::PhysicsWorld>());
    engine.AddModule(std::make_unique<engine::AnimationModule>());
    engine.AddModule(std::make_unique<engine::MotionModule>());
    engine.AddModule(std::make_unique<engine::Navigation>());
    // Headless runs mix no sound: nobody hears it, and the sources' state does not depend on it.
    engine.AddModule(std::make_unique<engine::AudioModule>(window ? engine::AudioModule::Output::Device
                                                                  : engine::AudioModule::Output::None));
    engine.AddModule(std::make_unique<engine::RenderModule>(window));
    engine.AddModule(std::make_unique<engine::UiModule>(window != nullptr));
    engine.AddModule(std::make_unique<engine::InputModule>());
}

}  // namespace app
