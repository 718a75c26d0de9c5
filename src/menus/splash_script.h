#pragma once
// A plain splash: opens the menu scene two seconds after it starts.
#include "engine/runtime/component.h"

namespace game {

class SplashScript : public engine::Behaviour {
    ENGINE_COMPONENT(SplashScript, engine::Behaviour)
  public:
    void Start() override;
    void MyFun2();

    static void Reflect(engine::TypeBuilder<SplashScript>& t) { t.Method("MyFun2", &SplashScript::MyFun2); }
};

}  // namespace game
