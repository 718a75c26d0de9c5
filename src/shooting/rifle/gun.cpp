/*
 * Drives the rifle's per-frame behaviour around two switches, the class-wide Active and the
 * per-rifle Zooming. Awake stores the rest pose, and Start clears the last mission's record, fills
 * the magazine and finds the look controller; both must come before the frame callbacks, which
 * build on those values. Update sends look settings, runs the gun states and eases the field of
 * view, FixedUpdate moves the model, and OnGUI shows either the scope or the crosshair. The zoom
 * controls change only Zooming and the slider, and the camera follows on later frames. Magazine
 * and ammo counts are mirrored into stored preferences for other code to read.
 */
#include "shooting/rifle/gun.h"

#include "core/scene_names.h"
#include "core/stored_keys.h"
#include "engine/anim/animation.h"
#include "engine/platform/prefs.h"
#include "engine/render/gui.h"
#include "engine/window/screen.h"
#include "engine/runtime/show.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/time.h"
#include "engine/ui/text.h"
#include "mission/game_stat.h"
#include "mission/mission_briefing_script.h"
#include "shooting/pause/pause_game.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace game {

ENGINE_REGISTER_COMPONENT(Gun)

engine::Ref<Gun> Gun::instance;
bool Gun::Active = true;
int Gun::Var1 = 0;
int Gun::dummyVar = 0;
int Gun::HeadshotCounter = 0;
std::string Gun::InnocentName;
ENGINE_STATIC_FIELD(Gun, instance);
ENGINE_STATIC_FIELD(Gun, Active);
ENGINE_STATIC_FIELD(Gun, Var1);
ENGINE_STATIC_FIELD(Gun, dummyVar);
ENGINE_STATIC_FIELD(Gun, HeadshotCounter);
ENGINE_STATIC_FIELD(Gun, InnocentName);

namespace {

// Look settings the rifle gives the look controller, zoomed and not.
constexpr float kZoomedSensitivity = 9, kZoomedMouseDelay = 4;
constexpr float kNormalSensitivity = 15, kNormalMouseDelay = 6;
constexpr float kFovEasing = 10;  // a tenth of the remaining difference per frame
constexpr float kMinimumPitch = 0.5f;
constexpr float kHeadshotBannerSeconds = 1.5f;
constexpr float kScopeOpenDelay = 0.4f;
constexpr float kScopeOpenScale = 1.1f;
constexpr float kCrosshairAlpha = 0.8f;

// The pause controller's pause state, reached through its class-wide instance.
bool PauseControllerPaused() {
    // With no pause controller the game counts as not paused.
    const pause_game* pause = pause_game::instance.Get();
    return pause && pause->PauseFlag;
}

}  // namespace

// Only rifle 0 has an upgradable magazine: level 0 or below gives 2 rounds, level 1 gives 3, and
// higher levels give 4. Any other rifle gets 4 whatever the level.
int Gun::MagazineSize(int rifle, int magazineLevel) {
    if (rifle != 0) return 4;
    if (magazineLevel <= 0) return 2;
    if (magazineLevel == 1) return 3;
    return 4;
}

// The narrower the view, the longer the range: a field of view of 39.6 rounds to 40 and reads "60
// ft". During easing the figure changes along with the camera.
std::string Gun::RangeText(bool zooming, float fieldOfView) {
    if (!zooming) return "10 ft";
    return std::to_string(100 - engine::Mathf::RoundToInt(fieldOfView)) + " ft";
}

void Gun::Awake() {
    engine::Transform* t = transform();
    // The rest pose has to be saved before the model is lowered. FixedUpdate eases toward it and
    // SetActive lowers the model from it, so saving afterwards would leave the rifle a unit too
    // low.
    rotationTemp = t->localRotation();
    positionTemp = t->localPosition();
    t->SetLocalPosition(positionTemp - engine::Vector3(0, 1, 0));  // it rises with the sway
}

void Gun::Start() {
    instance = this;
    a = 0;
    // The class-wide values survive a scene load, so the previous mission's shot would otherwise
    // still count in this one.
    HeadshotCounter = 0;
    Var1 = kNoShot;
    dummyVar = 0;
    ScopeFlag = true;

    const int rounds =
        MagazineSize(engine::Prefs::GetInt(keys::gun), engine::Prefs::GetInt(keys::GunMagazine1));
    engine::Prefs::SetInt(keys::NumOfBullets, rounds);
    // Bounded by both the rounds and the list. Images beyond the magazine size are left as they
    // are, and empty entries are skipped.
    for (int i = 0; i < rounds && i < static_cast<int>(BulletsImage.size()); ++i)
        engine::ShowIfThere(BulletsImage[i], true);

    Clip = ClipSize = rounds;
    // The stored ammo_pack receives the loaded magazine, while the AmmoPack field takes the stored
    // ammo total; the two similar names hold different counts.
    engine::Prefs::SetInt(keys::ammo_pack, Clip);
    engine::Prefs::SetInt(keys::bullet_count, Clip);
    AmmoPack = engine::Prefs::GetInt(keys::ammo);

    // The search starts at the root of the hierarchy, so the look controller need not sit below
    // the rifle itself.
    FPSmotor = LookControllerLink::FindBelow(*transform()->root()->gameObject());
    look_.Bind(FPSmotor.Get());
    Zooming = false;
    // The unzoomed view, which UpdateFieldOfView and SetActive return to. It must be read before
    // any zoom has changed the camera.
    if (engine::Camera* cam = NormalCamera.Get()) fovTemp = cam->fieldOfView;
    // At most one round is chambered; a 0 stays 0.
    AmmoIn = std::min(AmmoIn, 1);
}

void Gun::Update() {
    look_.Bind(FPSmotor.Get());
    look_.SetFloat("sensitivityX", Zooming ? kZoomedSensitivity : kNormalSensitivity);
    look_.SetFloat("sensitivityY", Zooming ? kZoomedSensitivity : kNormalSensitivity);
    look_.SetFloat("delayMouse", Zooming ? kZoomedMouseDelay : kNormalMouseDelay);

    // Repeated every frame, so the button stays hidden even if something shows it again. This
    // line, the range text and the stored round count run before the Active test and keep working
    // while the rifle is switched off.
    if (Var1 == kInnocentHit) engine::ShowIfThere(FireButton, false);
    UpdateRangeText();
    engine::Prefs::SetInt(keys::bullet_count, Clip);

    engine::Camera* cam = NormalCamera.Get();
    if (HideGunWhileZooming && look_ && cam && cam->enabled()) look_.Call("HideGun", !Zooming);

    engine::Animation* anim = RifleAnimation();
    // Past this point a rifle without an animation, or one that is not active, does nothing: its
    // states stop and the field of view stays where it is.
    if (!anim || !Active) return;
    RunGunStates(*anim);
    // Reads MouseSensitiveZoom before UpdateFieldOfView recalculates it, so a new zoom step
    // reaches the look controller one frame later.
    look_.SetFloat("sensitivityXMult", Zooming ? MouseSensitiveZoom : MouseSensitive);
    look_.SetFloat("sensitivityYMult", Zooming ? MouseSensitiveZoom : MouseSensitive);
    look_.SetBool("Noise", Zooming);
    UpdateFieldOfView();
    // Sound slows with the game but not below half pitch: a time scale of 0.1 gives 0.5, and 0.8
    // gives 0.8.
    SetAudioPitch(std::max(engine::Time::timeScale(), kMinimumPitch));
}

void Gun::UpdateFieldOfView() {
    engine::Camera* cam = NormalCamera.Get();
    if (!cam) return;
    if (Zooming && !ZoomFOVLists.empty()) {
        // A slider reaching past the list holds the last step.
        const int last = static_cast<int>(ZoomFOVLists.size()) - 1;
        // Without a slider the first step is used. The list is known not to be empty here, so last
        // is at least 0 and the clamp range is valid.
        const int s = std::clamp(slide ? static_cast<int>(slide->value()) : 0, 0, last);
        const float wanted = ZoomFOVLists[static_cast<size_t>(s)];
        // Look speed shrinks with the view so aiming feels alike at each step: with MouseSensitive
        // 1, a view of 20 gives 0.32 and a view of 5 gives 0.08.
        MouseSensitiveZoom = MouseSensitive * 0.16f / 10 * wanted;
        // Going from 60 to 20, the first frame moves to 56 and the second to 52.4, so the zoom
        // starts fast and settles gently.
        cam->fieldOfView += (wanted - cam->fieldOfView) / kFovEasing;
    } else {
        // Also taken while zooming with an empty zoom list, so such a rifle keeps its normal view.
        cam->fieldOfView += (fovTemp - cam->fieldOfView) / kFovEasing;
    }
}

void Gun::UpdateRangeText() {
    engine::GameObject* scope = MyScope.Get();
    if (!scope) return;
    // Each link from the scope to its text is checked, and a gap at any of them leaves the text
    // unwritten.
    engine::Transform* holder = scope->transform()->GetChild(names::kScopeRangeTextChildPath[0]);
    engine::Transform* carrier =
        holder ? holder->GetChild(names::kScopeRangeTextChildPath[1]) : nullptr;
    engine::Text* text = carrier ? carrier->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    const engine::Camera* cam = NormalCamera.Get();
    text->SetText(RangeText(Zooming, cam ? cam->fieldOfView : fovTemp));
}

void Gun::FixedUpdate() {
    look_.Bind(FPSmotor.Get());
    if (!look_ || !Active) return;
    // The bands below apply to half the mover's speed: 5 becomes 2.5 and gives the wide, quick
    // sway, 3 becomes 1.5 and gives the middle one, and 1 becomes 0.5 and counts as standing.
    const float speed = std::clamp(0.5f * look_.MoverSpeed(), 0.0f, 10.0f);
    float amplitude = 0.05f, frequency = 0;
    if (speed > 2) {
        amplitude = 0.2f;
        frequency = 1.4f;
    } else if (speed >= 1) {
        amplitude = 0.1f;
        frequency = 1;
    }
    const float t = engine::Time::time();
    const float step = engine::Time::deltaTime();
    engine::Transform* model = transform();
    // The vertical swing runs at twice the sideways rate. At amplitude 0.2 it reaches 0.04
    // sideways and 0.06 up and down. Standing has frequency 0, so the target is a fixed point
    // 0.015 above the rest position.
    const engine::Vector3 wanted =
        positionTemp + engine::Vector3(amplitude * std::sin(frequency * 5 * t) * 0.2f,
                                       amplitude * std::cos(frequency * 10 * t) * 0.3f, 0);
    // This easing also raises the rifle after Awake or SetActive has put it a unit down. A step of
    // 0.02 s covers 8 percent of the remaining distance.
    model->SetLocalPosition(engine::Vec3::Lerp(model->localPosition(), wanted, step * 4));
    const engine::Vector3 dif = look_.GetVector3("rotationDif");
    const engine::Vector3 direction = look_.GetVector3("direction");
    // Built from the rest angles and not the current ones, so the tilt cannot add up over time. A
    // direction.x of 1 adds 7 to the z angle.
    const engine::Vector3 euler =
        engine::Quat::EulerAngles(rotationTemp) + engine::Vector3(dif.x, dif.y, 7 * direction.x);
    model->SetLocalRotation(
        engine::Quat::Slerp(model->localRotation(), engine::Quat::Euler(euler), step * 3));
}

void Gun::OnGUI() {
    engine::Camera* cam = NormalCamera.Get();
    if (!Active || !cam || !cam->enabled()) return;
    if (Zooming) {
        if (engine::Prefs::GetInt(keys::level_num1) > 2) engine::ShowIfThere(StealthButton, true);
        engine::ShowIfThere(MyScope, true);
        // ScopeFlag lets the opening run once per zoom: the scope is shrunk to nothing and Zoomin
        // is scheduled. Without it every GUI pass would shrink the scope again and queue another
        // call.
        if (ScopeFlag) {
            if (engine::GameObject* scope = MyScope.Get())
                scope->transform()->SetLocalScale({0, 0, 0});
            Invoke("Zoomin", kScopeOpenDelay);
            ScopeFlag = false;
        }
        // Leaves before the crosshair code, so scope and crosshair do not appear together.
        return;
    }
    engine::ShowIfThere(MyScope, false);
    engine::ShowIfThere(StealthButton, false);
    // Arms the opening again for the next zoom.
    ScopeFlag = true;
    const engine::Texture* crosshair = CrosshairImg.Get();
    if (!crosshair) return;
    engine::GUI::color = engine::Color(1, 1, 1, kCrosshairAlpha);
    const mission_briefing_script* briefing = mission_briefing_script::instance.Get();
    const GameStat* outcome = GameStat::instance.Get();
    // The crosshair needs a briefing script that allows it, no pause and no result panel. A
    // missing GameStat counts as no panel, but a missing briefing means no crosshair.
    if (briefing && briefing->gun_cross_hair_bool && !PauseControllerPaused() &&
        !(outcome && outcome->PanelShown())) {
        const float w = static_cast<float>(crosshair->width()),
                    h = static_cast<float>(crosshair->height());
        // Centred at the texture's own size: 64 pixels wide on a 1920 pixel screen starts at x =
        // 928.
        engine::GUI::DrawTexture(
            {(engine::Screen::width() - w) / 2, (engine::Screen::height() - h) / 2, w, h},
            crosshair);
    }
    // The GUI colour is shared, so it goes back to white or later drawing would inherit the
    // transparency.
    engine::GUI::color = engine::Color::White();
}

// Throws away the rounds left and only files a request. The state is then no longer kReady, so
// repeated calls do nothing until it is again.
void Gun::Reload() {
    if (gunState != kReady) return;
    AmmoIn = 0;
    Clip = 0;
    gunState = kReloadRequest;
}

// Leaves the slider alone, so zooming back in returns to the step last chosen.
void Gun::Zoom() {
    Zooming = !Zooming;
}

// Each call moves one step deeper and the call after the last one leaves the zoom. With four zoom
// steps and the slider at 0, three calls reach 1, 2 and 3, and the fourth sets it to 0 and ends
// the zoom. With no slider the zoom simply stays on.
void Gun::ZoomToggle() {
    Zooming = true;
    engine::Slider* s = slide.Get();
    if (!s) return;
    // The zoom list's last step, not the slider's top: a slider capped below it (the first
    // mission's tops out at 1) holds there instead of wrapping round to no zoom.
    const float lastStep = ZoomFOVLists.empty() ? s->maxValue()
                                                : static_cast<float>(ZoomFOVLists.size() - 1);
    if (s->value() < lastStep) {
        s->SetValue(s->value() + 1);
    } else {
        Zooming = false;
        s->SetValue(0);
    }
}

// Only the sign of plus counts: 5 moves up one step, and 0 moves down like a negative value.
// Zooming is not changed, so a move made while unzoomed shows at the next zoom.
void Gun::ZoomDelta(int plus) {
    if (!Active) return;
    engine::Slider* s = slide.Get();
    if (!s) return;
    if (plus > 0 && s->value() < s->maxValue())
        s->SetValue(s->value() + 1);
    else if (plus <= 0 && s->value() > 0)
        s->SetValue(s->value() - 1);
}

void Gun::OffsetAdjust(engine::Vector2 adj) {
    Offset += adj;
}

void Gun::SetActive(bool active) {
    // Active is shared by all rifles. In a switch the old rifle must be turned off before the new
    // one is turned on, or Active ends up false for both.
    Active = active;
    gameObject()->SetActive(active);
    Zooming = false;
    IndexZoom = 0;
    if (engine::Slider* s = slide.Get()) s->SetValue(0);
    transform()->SetLocalPosition(positionTemp - engine::Vector3(0, 1, 0));
    // Set at once instead of eased, since Update does no easing while Active is false. fovTemp is
    // still 0 before Start has run, and the test keeps that 0 away from the camera.
    if (engine::Camera* cam = NormalCamera.Get(); cam && fovTemp > 0) cam->fieldOfView = fovTemp;
}

void Gun::head_shot_on() {
    engine::ShowIfThere(HeadshotImage, true);
    // The method is named by a string, so renaming head_shot_off means changing it here too.
    Invoke("head_shot_off", kHeadshotBannerSeconds);
}

void Gun::head_shot_off() {
    engine::ShowIfThere(HeadshotImage, false);
}

void Gun::head_shot_responsive() {
    head_shot_on();
}

// Runs even if the zoom ended during the delay; the scale then lands on a hidden scope, and the
// next zoom sets it to zero again.
void Gun::Zoomin() {
    if (engine::GameObject* scope = MyScope.Get())
        scope->transform()->SetLocalScale({kScopeOpenScale, kScopeOpenScale, kScopeOpenScale});
}

// Names are plain strings beside the member pointers, so a renamed member keeps its old registered
// name until its string changes. The class-wide record is registered separately near the top, and
// look_ and cooldownStamp_ are not registered.
void Gun::Reflect(engine::TypeBuilder<Gun>& t) {
    t.Field("Bullets", &Gun::Bullets)
        .Field("my_Bullet", &Gun::my_Bullet)
        .Field("BulletInstantiatePoint", &Gun::BulletInstantiatePoint)
        .Field("go", &Gun::go)
        .Field("MyEnemy", &Gun::MyEnemy)
        .Field("Shell", &Gun::Shell)
        .Field("ShellSpawn", &Gun::ShellSpawn)
        .Field("NormalCamera", &Gun::NormalCamera)
        .Field("FireRate", &Gun::FireRate)
        .Field("timefire", &Gun::timefire)
        .Field("CooldownTime", &Gun::CooldownTime)
        .Field("BoltTime", &Gun::BoltTime)
        .Field("KickPower", &Gun::KickPower)
        .Field("ZoomFOVLists", &Gun::ZoomFOVLists)
        .Field("fovTemp", &Gun::fovTemp)
        .Field("MouseSensitive", &Gun::MouseSensitive)
        .Field("MouseSensitiveZoom", &Gun::MouseSensitiveZoom)
        .Field("Zooming", &Gun::Zooming)
        .Field("SemiAuto", &Gun::SemiAuto)
        .Field("InfinityAmmo", &Gun::InfinityAmmo)
        .Field("BulletNum", &Gun::BulletNum)
        .Field("Clip", &Gun::Clip)
        .Field("ClipSize", &Gun::ClipSize)
        .Field("AmmoIn", &Gun::AmmoIn)
        .Field("AmmoPack", &Gun::AmmoPack)
        .Field("gunState", &Gun::gunState)
        .Field("boltout", &Gun::boltout)
        .Field("IdlePose", &Gun::IdlePose)
        .Field("ShootPose", &Gun::ShootPose)
        .Field("ReloadPose", &Gun::ReloadPose)
        .Field("BoltPose", &Gun::BoltPose)
        .Field("HideGunWhileZooming", &Gun::HideGunWhileZooming)
        .Field("SoundGunFire", &Gun::SoundGunFire)
        .Field("SoundBoltStart", &Gun::SoundBoltStart)
        .Field("SoundBoltEnd", &Gun::SoundBoltEnd)
        .Field("SoundReloadStart", &Gun::SoundReloadStart)
        .Field("SoundReloadEnd", &Gun::SoundReloadEnd)
        .Field("slide", &Gun::slide)
        .Field("FPSmotor", &Gun::FPSmotor)
        .Field("MyScope", &Gun::MyScope)
        .Field("ScopeFlag", &Gun::ScopeFlag)
        .Field("StealthButton", &Gun::StealthButton)
        .Field("FireButton", &Gun::FireButton)
        .Field("Slider", &Gun::Slider)
        .Field("CFCanvas", &Gun::CFCanvas)
        .Field("BulletsImage", &Gun::BulletsImage)
        .Field("HeadshotImage", &Gun::HeadshotImage)
        .Field("CrosshairImg", &Gun::CrosshairImg)
        .Field("a", &Gun::a)
        .Field("rotationTemp", &Gun::rotationTemp)
        .Field("positionTemp", &Gun::positionTemp)
        .Field("Offset", &Gun::Offset)
        .Field("IndexZoom", &Gun::IndexZoom)
        .Field("ZoomCrosshairSize", &Gun::ZoomCrosshairSize)
        .Method("Shoot", &Gun::Shoot)
        .Method("Reload", &Gun::Reload)
        .Method("Zoom", &Gun::Zoom)
        .Method("ZoomToggle", &Gun::ZoomToggle)
        .Method("ZoomDelta", &Gun::ZoomDelta)
        .Method("OffsetAdjust", &Gun::OffsetAdjust)
        .Method("SetActive", &Gun::SetActive)
        .Method("MyFun", &Gun::MyFun)
        .Method("MyFun13", &Gun::MyFun13)
        .Method("DoThis13", &Gun::DoThis13)
        .Method("DoThis13_2", &Gun::DoThis13_2)
        .Method("head_shot_on", &Gun::head_shot_on)
        .Method("head_shot_off", &Gun::head_shot_off)
        .Method("head_shot_responsive", &Gun::head_shot_responsive)
        .Method("Zoomin", &Gun::Zoomin)
        .Method("DeadFailure", &Gun::DeadFailure);
}

}  // namespace game
