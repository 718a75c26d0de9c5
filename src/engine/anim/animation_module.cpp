/*
 * Runs one animation update by walking the active components type by type, each call wrapped in
 * the engine's Guard.
 */
#include "engine/anim/animation_module.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/anim/tween.h"
#include "engine/runtime/active_set.h"

namespace engine {

void AnimationModule::Update(float dt) {
    Engine& engine = Engine::Current();
    ActiveSet<Animator>::ForEach(
        [&](Animator* a) { engine.Guard(a, "Animator", [&] { a->Evaluate(dt); }); });
    // Apply takes no dt: it follows the animators so that rigs can show the states just advanced,
    // not those of the update before.
    ActiveSet<HumanoidRig>::ForEach(
        [&](HumanoidRig* r) { engine.Guard(r, "HumanoidRig", [&] { r->Apply(); }); });
    ActiveSet<Animation>::ForEach(
        [&](Animation* a) { engine.Guard(a, "Animation", [&] { a->Evaluate(dt); }); });
    ActiveSet<Tweener>::ForEach(
        [&](Tweener* t) { engine.Guard(t, "Tween", [&] { t->Step(dt); }); });
}

}  // namespace engine
