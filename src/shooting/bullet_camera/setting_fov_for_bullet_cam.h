#pragma once
// On the bullet's camera: the far clip of the mission (it must reach past the target), and the
// flight sound half a second after the camera comes up.
#include "engine/runtime/component.h"

#include <vector>

namespace game {

class SettingFOVforBulletCam : public engine::Behaviour {
    ENGINE_COMPONENT(SettingFOVforBulletCam, engine::Behaviour)
  public:
    static constexpr float kSoundDelay = 0.5f;

    engine::Ref<engine::GameObject> Bullet;  // carries the flight sound
    std::vector<float> FOVForLevels;         // far clip per mission index

    void Awake() override;

    static void Reflect(engine::TypeBuilder<SettingFOVforBulletCam>& t) {
        t.Field("Bullet", &SettingFOVforBulletCam::Bullet)
            .Field("FOVForLevels", &SettingFOVforBulletCam::FOVForLevels);
    }

  private:
    engine::Coroutine SoundOn();
};

}  // namespace game
