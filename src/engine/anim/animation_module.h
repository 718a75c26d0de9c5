#pragma once
// The animation part of the engine-update phase, on scaled time: animators, then the humanoid
// rigs that show their states, then the clip players, then the tweens. Install once per engine,
// before the motion module: engine.AddModule(std::make_unique<AnimationModule>()).
#include "engine/runtime/engine.h"

namespace engine {

class AnimationModule final : public EngineModule {
  public:
    const char* Name() const override { return "animation"; }
    void Update(float dt) override;
};

}  // namespace engine
