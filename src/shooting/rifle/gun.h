#pragma once
// The player's rifle: one per rifle model, only the equipped one active. It keeps the magazine
// and the bolt cycle, eases the camera's field of view to the zoom step, sways the model, draws
// the scope overlay and the crosshair, and above all takes the shot: one ray from the view camera
// whose first hit, by tag and collider kind, decides whether the target was hit (the bullet camera
// takes over), an innocent was hit (the mission fails), an armed man was hit, or nothing that
// matters (a tracer flies and the level may be alarmed). Its class-wide fields are the record of
// the last decisive shot that the rest of the mission reads.
#include "engine/audio/audio_clip.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"
#include "engine/ui/slider.h"
#include "shooting/rifle/look_controller_link.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
class Collider;
}  // namespace engine

namespace game {

class Gun : public engine::Behaviour {
    ENGINE_COMPONENT(Gun, engine::Behaviour)
  public:
    // What the last decisive shot did; values of Var1.
    enum ShotRecord : int {
        kNoShot = 0,
        kTargetHit = 1,
        kInnocentHit = 2,
        kLastCriminalHit = 4,
        kCriminalHit = 5
    };
    // Bolt and reload states; values of gunState.
    enum GunState : int {
        kReady = 0,
        kCooldown = 1,
        kBolt = 2,
        kReloadRequest = 3,
        kReloading = 4
    };

    // Class-wide record, alive for the whole run.
    static engine::Ref<Gun> instance;  // the rifle that last started a mission
    static bool Active;                // the rifle may shoot, zoom and update
    static int Var1;                   // a ShotRecord
    static int dummyVar;               // 1 while the bullet camera runs
    static int HeadshotCounter;        // head hits this mission; 200 coins each
    static std::string InnocentName;   // the last innocent or helicopter hit

    engine::PrefabRef Bullets;    // the tracer; without it no ray is cast
    engine::PrefabRef my_Bullet;  // the bullet of the bullet camera
    engine::Ref<engine::GameObject> BulletInstantiatePoint;
    engine::Ref<engine::GameObject> go;  // the aim marker, tagged "love"
    engine::Ref<engine::GameObject> MyEnemy;
    engine::PrefabRef Shell;
    engine::Ref<engine::Transform> ShellSpawn;
    engine::Ref<engine::Camera> NormalCamera;
    float FireRate = 0.2f;
    float timefire = 0;
    float CooldownTime = 0.8f;
    float BoltTime = 0.35f;
    float KickPower = 10;
    std::vector<float> ZoomFOVLists;
    float fovTemp = 0;
    float MouseSensitive = 1;
    float MouseSensitiveZoom = 0.5f;
    bool Zooming = false;
    bool SemiAuto = false;
    bool InfinityAmmo = true;
    int BulletNum = 1;
    int Clip = 30;
    int ClipSize = 30;
    int AmmoIn = 1;
    int AmmoPack = 90;
    int gunState = kReady;
    bool boltout = false;
    std::string IdlePose = "Idle";
    std::string ShootPose = "Shoot";
    std::string ReloadPose = "Reload";
    std::string BoltPose = "Bolt";
    bool HideGunWhileZooming = true;
    engine::Asset<engine::AudioClip> SoundGunFire;
    engine::Asset<engine::AudioClip> SoundBoltStart;
    engine::Asset<engine::AudioClip> SoundBoltEnd;
    engine::Asset<engine::AudioClip> SoundReloadStart;
    engine::Asset<engine::AudioClip> SoundReloadEnd;
    engine::Ref<engine::Slider> slide;
    engine::Ref<engine::Behaviour> FPSmotor;  // the look controller, found on the first frame
    engine::Ref<engine::GameObject> MyScope;  // child 1 -> child 0 carries the range text
    bool ScopeFlag = true;
    engine::Ref<engine::GameObject> StealthButton;
    engine::Ref<engine::GameObject> FireButton;
    engine::Ref<engine::GameObject> Slider;
    engine::Ref<engine::GameObject> CFCanvas;
    std::vector<engine::Ref<engine::GameObject>> BulletsImage;
    engine::Ref<engine::GameObject> HeadshotImage;
    engine::Asset<engine::Texture> CrosshairImg;
    int a = 0;  // 1 once a shot this mission hit the target, an innocent or a helicopter
    engine::Quaternion rotationTemp{1, 0, 0, 0};
    engine::Vector3 positionTemp{0, 0, 0};
    engine::Vector2 Offset{0, 0};  // aim offset; kept, no shot uses it
    int IndexZoom = 0;
    float ZoomCrosshairSize = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnGUI() override;

    // The controls, relayed by the rifle switcher.
    void Shoot();
    void Reload();
    void Zoom();
    void ZoomToggle();
    void ZoomDelta(int plus);
    void OffsetAdjust(engine::Vector2 adj);
    void SetActive(bool active);

    // Delayed calls on itself.
    void MyFun();       // the world freezes and the bullet camera's bullet starts
    void MyFun13();     // mission 12: the crowd after an armed man was hit
    void DoThis13();    // mission 12: after an innocent was hit
    void DoThis13_2();  // mission 12: the panic
    void head_shot_on();
    void head_shot_off();
    void Zoomin();
    void DeadFailure();
    // The bullet camera's strike on a head: the head-shot banner for 1.5 s.
    void head_shot_responsive();

    // Rounds per magazine for the stored rifle and magazine level.
    static int MagazineSize(int rifle, int magazineLevel);
    // The scope's range text for a field of view.
    static std::string RangeText(bool zooming, float fieldOfView);

    static void Reflect(engine::TypeBuilder<Gun>& t);

  private:
    engine::Animation* RifleAnimation() const;
    void RunGunStates(engine::Animation& anim);
    void EjectShell();
    void UpdateFieldOfView();
    void UpdateRangeText();
    void PlaySound(const engine::Asset<engine::AudioClip>& clip);
    void SetAudioPitch(float pitch);

    // The shot.
    void Classify(const engine::RaycastHit& hit);
    void HandOver(const engine::RaycastHit& hit, int record);
    void HideShotControls(bool disableTouchCanvas);
    void SpawnTracer();
    engine::Behaviour* EnableLevelReaction();  // the level reaction script, when there is one
    void MakeShootBack(const std::string& shooter);
    void PerMissionFreeze(int levelNum);

    LookControllerLink look_;
    float cooldownStamp_ = 0;  // the cooldown's own time stamp; nothing moves it
};

}  // namespace game
