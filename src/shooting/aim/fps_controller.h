#pragma once
// The look of the player rig: the finger's look input is eased toward, clamped to the mission's
// yaw arc, kicked up by recoil and, while the scope is up, pushed by a slowly wandering sway that
// accumulates into the aim. It also carries the rig's walking input and bobs the view camera.
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

namespace game {

class FPSController : public engine::Behaviour {
    ENGINE_COMPONENT(FPSController, engine::Behaviour)
  public:
    // The rig's look, set when one first becomes active.
    static engine::Ref<FPSController> instance;

    engine::Ref<engine::CharacterController> motor;  // own, when the rig walks
    engine::Vector2 mouseDirection{0, 0};            // x yaw, y pitch input of this frame
    engine::Ref<engine::Camera> FPSCamera;           // first camera below when empty
    engine::Ref<engine::GameObject> FPSmain;         // what the look turns; the rig when empty
    engine::Ref<engine::Camera> GunView;             // draws the rifle model
    float sensitivityXMult = 1, sensitivityYMult = 1;
    float sensitivityX = 15, sensitivityY = 15;
    float minimumX = -360, maximumX = 360;
    float minimumY = -60, maximumY = 60;
    float delayMouse = 3;
    float noiseX = 0.1f, noiseY = 0.1f;
    bool Noise = false;
    float rotationX = 0, rotationY = -20;
    float rotationXtemp = 0, rotationYtemp = -20;
    engine::Quaternion originalRotation{1, 0, 0, 0};
    float noisedeltaX = 0, noisedeltaY = 0;
    float stunY = 0;
    float breathHolderValtarget = 1;
    float breathHolderVal = 1;
    engine::Vector3 direction{0, 0, 0};
    engine::Vector3 rotationDif{0, 0, 0};
    engine::Vector3 lastRotation{0, 0, 0};
    engine::Vector3 localCameraPositionTemp{0, 0, 0};
    engine::Vector3 localCameraRotationTemp{0, 0, 0};  // Euler angles
    engine::Vector3 localCameraRotationOffset{0, 0, 0};

    // Walking speed of the motor, metres per second at full input.
    float walkSpeed = 3;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void Aim(engine::Vector2 direction);
    void Move(engine::Vector3 directionVector);
    void Jump(bool jump);
    void Boost(float mult);
    void Holdbreath(float val);
    void Stun(float val);
    void HideGun(bool visible);
    // 0.3 s after start: the yaw arc of the current mission.
    void ApplyMissionYawLimits();

    // The motor's inputs as this controller last gave them.
    engine::Vector3 moveInput() const { return moveInput_; }
    bool jumpInput() const { return jump_; }
    float boost() const { return boost_; }

    // Wraps an angle once past ±360 and clamps it.
    static float ClampAngle(float angle, float min, float max);

    static void Reflect(engine::TypeBuilder<FPSController>& t);

  private:
    engine::Transform* Turned() const;
    float SwayStep(float current, float wave, float strength) const;

    engine::Vector3 moveInput_{0, 0, 0};
    bool jump_ = false;
    float boost_ = 1;
};

}  // namespace game
