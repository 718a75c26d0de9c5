#pragma once
// The rifle's hold on the first-person look controller ("FPSController"), reached through its
// reflected fields and methods by name: the rifle sets its sensitivities, easing, sway switch and
// kick, reads its sway inputs, and asks it to hide the rifle camera. Without a controller every
// operation does nothing and every read gives zero.
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

namespace game {

class LookControllerLink {
  public:
    static constexpr const char* kTypeName = "FPSController";

    // The first look controller in the tree below `root` (inactive objects included).
    static engine::Behaviour* FindBelow(const engine::GameObject& root);

    void Bind(engine::Behaviour* controller) { controller_ = controller; }
    engine::Behaviour* controller() const { return controller_.Get(); }
    explicit operator bool() const { return controller_.Get() != nullptr; }

    void SetFloat(const char* field, float value);
    float GetFloat(const char* field) const;
    void SetBool(const char* field, bool value);
    engine::Vector3 GetVector3(const char* field) const;
    void SetVector3(const char* field, engine::Vector3 value);
    void Call(const char* method, bool argument);
    // Speed of the rig the controller moves (its character mover's velocity), zero without one.
    float MoverSpeed() const;

  private:
    engine::Ref<engine::Behaviour> controller_;
};

}  // namespace game
