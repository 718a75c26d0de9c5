#pragma once
// The round of a decisive shot. It creeps from the muzzle to the aim marker by an exponential
// approach on unscaled time whose rate starts tiny and grows, while its own camera closes in from
// behind; within half a unit it shows the impact and starts the mission's reaction
// ("DoThis" + mission number), and when it enters a target's collider it strikes: hit points go,
// the round hides and the camera swings out to reveal the fall.
#include "engine/physics/physics.h"
#include "engine/render/texture.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

#include <string>
#include <vector>

namespace engine {
class Collider;
}

namespace game {

class bullet_follow_action : public engine::Behaviour {
    ENGINE_COMPONENT(bullet_follow_action, engine::Behaviour)
  public:
    // Every copy of the bullet template carries this name; per-level scripts look for it to know
    // that a bullet is in flight.
    static constexpr const char* kTemplateName = "BulletCam";
    static constexpr const char* kInstanceName = "BulletCam(Clone)";

    // Approach rates and the camera dolly.
    static constexpr float kStartRate = 0.01f;
    static constexpr float kFinalRate = 3;
    static constexpr float kFinalApproachDistance = 20;
    static constexpr float kArrivalDistance = 0.5f;
    static constexpr float kReactionDelay = 0.01f;
    static constexpr float kDollyStartDelay = 1;
    static constexpr float kDollyFirst = 0.001f;
    static constexpr float kDollyRate = 0.02f;
    static constexpr float kCameraOffDelay = 1;
    static constexpr float kBikeFallDelay = 0.5f;
    static constexpr int kTargetDamage = 100;
    static constexpr int kCriminalDamage = 201;
    static constexpr int kImpactChild = 3;

    engine::Ref<engine::GameObject> muzzle;  // the aim marker; the object tagged "love" when empty
    float smoothSpeed = 1;
    engine::RaycastHit hit;  // the forward probe's last result; nothing reads it
    float dis = 1e30f;       // no marker measured yet: nothing has arrived
    int a = 0;               // 1 once the round has struck and stopped
    bool flag = true;        // the arrival reaction is still to start
    engine::Ref<engine::GameObject> GunToBeShownOnFire;  // child i = rifle i at the firing point
    engine::Ref<engine::GameObject> BulletToBeShown;
    engine::Ref<engine::GameObject> BulletCamera;  // moved in local coordinates by the dolly
    std::vector<engine::Ref<engine::GameObject>> MuzzleTobeShownOnFire;
    float DummyX = 0, DummyY = 0, DummyZ = 0;
    float DummyX2 = 0, DummyY2 = 0, DummyZ2 = 0;
    std::string InnocentName;
    bool DeadFlag = true;  // no target struck yet: the camera closes in rather than pulls back
    engine::Ref<engine::GameObject> Clot;
    engine::Asset<engine::Texture> Decal;
    float DecalSize = 2;
    engine::Color decalcolor = engine::Color::White();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // Delayed calls.
    void GunParentNull();
    void MyFun1();  // the camera dolly, every 0.02 s
    void CameraOff();
    void BikeFall();
    void Set_Clot();

    // The mission reactions, by 1-based mission number: the missions that have a reaction method
    // (the others have none to call). Each runs the arrival steps of its mission's record.
    static constexpr int kReactionMethods[] = {1,  2,  3,  4,  5,  6,  7,  8,  10, 11,
                                               12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                               22, 23, 24, 25, 26, 32, 33, 35};
    template <int N>
    void DoThis() {
        React(N);
    }
    void React(int missionNumber);

    static void Reflect(engine::TypeBuilder<bullet_follow_action>& t);

  private:
    engine::GameObject* Child(int i) const;
    void StrikeTarget(engine::Collider* other);
    void StrikeCriminal(engine::Collider* other);
    bool markerMissingLogged_ = false;
};

}  // namespace game
