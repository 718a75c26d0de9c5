#pragma once
// Steps the enabled path followers in the engine-update phase, on scaled time. Install once per
// engine, after the animation module: engine.AddModule(std::make_unique<MotionModule>()).
#include "engine/runtime/engine.h"

namespace engine {

class MotionModule final : public EngineModule {
  public:
    const char* Name() const override { return "motion"; }
    void Update(float dt) override;
};

}  // namespace engine
