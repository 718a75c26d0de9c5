/*
 * Passes dt to the followers in the active set, running each step inside the engine's guard.
 */
#include "engine/motion/motion_module.h"

#include "engine/runtime/active_set.h"
#include "engine/motion/spline_follower.h"

namespace engine {

void MotionModule::Update(float dt) {
    Engine& engine = Engine::Current();
    ActiveSet<SplineFollower>::ForEach(
        [&](SplineFollower* f) { engine.Guard(f, "SplineFollower", [&] { f->Step(dt); }); });
}

}  // namespace engine
