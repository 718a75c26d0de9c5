/*
 * Sets up the bullet's camera in Awake from the stored mission index, then leaves the sound to a
 * coroutine so that Awake does not wait.
 */
#include "shooting/bullet_camera/setting_fov_for_bullet_cam.h"

#include "core/stored_keys.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SettingFOVforBulletCam)

void SettingFOVforBulletCam::Awake() {
    const int mission = engine::Prefs::GetInt(keys::level_num1);
    if (auto* cam = GetComponent<engine::Camera>()) {
        // Despite its name, FOVForLevels holds far clip distances, not angles. An index outside
        // the table keeps the camera's present value.
        if (mission >= 0 && mission < static_cast<int>(FOVForLevels.size()))
            cam->farClipPlane = FOVForLevels[mission];
        else
            engine::LogWarn("the bullet camera has no far clip for mission {}; it keeps {}",
                            mission, cam->farClipPlane);
    }
    StartCoroutine(SoundOn());
}

engine::Coroutine SettingFOVforBulletCam::SoundOn() {
    co_await engine::WaitForSeconds(kSoundDelay);
    if (engine::GameObject* bullet = Bullet.Get())
        if (auto* sound = bullet->GetComponent<engine::AudioSource>()) sound->SetEnabled(true);
}

}  // namespace game
