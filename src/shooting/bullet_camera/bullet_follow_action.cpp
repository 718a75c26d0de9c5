/*
 * Flies the round, drives its camera and deals the damage, with a few fields as the shared state.
 * Awake dresses the scene and schedules the dolly, which GunParentNull turns into a repeating
 * MyFun1. Update moves the round while a is 0 and, on arrival, invokes a DoThis method by name,
 * which goes through React to the mission record. OnTriggerEnter sorts hits by tag; a stopping hit
 * sets a to 1, which ends the flight, and clears DeadFlag, which reverses the dolly.
 */
#include "shooting/bullet_camera/bullet_follow_action.h"

#include "core/scene_names.h"
#include "core/stored_keys.h"
#include "core/tags.h"
#include "engine/anim/tween.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/time.h"
#include "mission/enemy_counter.h"
#include "mission/mission_record.h"
#include "mission/reaction_runner.h"
#include "shooting/damage/damage_manager.h"
#include "shooting/rifle/gun.h"

#include <iterator>
#include <string>
#include <utility>

namespace game {

ENGINE_REGISTER_COMPONENT(bullet_follow_action)

namespace {

// Gives null for a null parent as well as for a missing child, so calls can be nested without
// checks between them.
engine::GameObject* ChildOf(const engine::GameObject* go, int i) {
    if (!go) return nullptr;
    engine::Transform* child = go->transform()->GetChild(i);
    return child ? child->gameObject() : nullptr;
}

template <class T>
void Enable(const engine::GameObject* go, bool on) {
    if (!go) return;
    if (T* c = go->GetComponent<T>()) c->SetEnabled(on);
}

// Hit points are looked for on the struck collider's own object, not on its parents.
void HurtHolder(engine::Collider* struck, int damage) {
    if (DamageManager* holder = struck->gameObject()->GetComponent<DamageManager>())
        holder->hp -= damage;
    else
        engine::LogWarn("the bullet struck {}, which has no hit points",
                        struck->gameObject()->Describe());
}

// The collider's shape marks the head: a Box counts as a head shot, and other shapes are ignored.
void HeadShot(const engine::Collider* struck) {
    if (struck->kind() != engine::ColliderKind::Box) return;
    if (Gun* gun = Gun::instance.Get()) gun->head_shot_responsive();
}

}  // namespace

engine::GameObject* bullet_follow_action::Child(int i) const {
    return ChildOf(gameObject(), i);
}

void bullet_follow_action::Awake() {
    // A marker set by the scene wins; the tag search is the fallback.
    if (!muzzle) muzzle = engine::GameObject::FindWithTag(tags::kLove);
    flag = true;
    DeadFlag = true;
    if (engine::GameObject* marker = muzzle.Get())
        transform()->LookAt(marker->transform()->position());

    const int rifle = engine::Prefs::GetInt(keys::gun);
    if (engine::GameObject* rifles = GunToBeShownOnFire.Get()) {
        if (engine::GameObject* shown = ChildOf(rifles, rifle))
            shown->SetActive(true);
        else
            engine::LogWarn("the bullet has no rifle model for rifle {}", rifle);
        // Detached so that the rifle model stays at the firing point instead of moving with a
        // parent.
        rifles->transform()->SetParent(nullptr);
    }
    // The stored rifle number is used directly as an index, so both ends of the range are checked
    // before the vector is read.
    if (rifle >= 0 && rifle < static_cast<int>(MuzzleTobeShownOnFire.size())) {
        if (engine::GameObject* flash = MuzzleTobeShownOnFire[rifle].Get()) flash->SetActive(true);
    } else {
        engine::LogWarn("the bullet has no muzzle flash for rifle {}", rifle);
    }
    if (engine::GameObject* body = BulletToBeShown.Get()) body->SetActive(true);
    // Replaces whatever rate the scene stored, so each flight begins at 0.01 and is sped up by
    // MyFun1.
    smoothSpeed = kStartRate;
    if (engine::GameObject* view = engine::GameObject::Find(names::kGunView))
        Enable<engine::Camera>(view, false);
    Invoke("GunParentNull", kDollyStartDelay);
}

// Unparents nothing: it only starts the dolly, one second after Awake.
void bullet_follow_action::GunParentNull() {
    InvokeRepeating("MyFun1", kDollyFirst, kDollyRate);
}

void bullet_follow_action::Update() {
    // Unscaled time keeps the flight independent of slow motion. The round covers a fraction of
    // the remaining way per frame: 100 units out, at rate 0.75 and a frame of 0.02 s, it moves 1.5
    // units. Distance is taken before the move, so an arrival is noticed on the next frame.
    if (a == 0) {
        if (engine::GameObject* marker = muzzle.Get()) {
            const engine::Vector3 goal = marker->transform()->position();
            const engine::Vector3 here = transform()->position();
            dis = engine::Vec3::Distance(here, goal);
            transform()->SetPosition(
                engine::Vec3::Lerp(here, goal, engine::Time::unscaledDeltaTime() * smoothSpeed));
        } else if (!markerMissingLogged_) {
            markerMissingLogged_ = true;
            engine::LogWarn("the bullet has no aim marker to fly to; it stays where it is");
        }
    }
    // Clearing flag makes this happen once per round, and bullet_follow_camera reads the same flag
    // to end its sweep. The stored mission index counts from 0 and the methods from 1, so index 4
    // invokes DoThis5. Until a marker has been measured, dis is 1e30 and the test fails.
    if (dis < kArrivalDistance && flag) {
        if (engine::GameObject* impact = Child(kImpactChild)) impact->SetActive(true);
        flag = false;
        Invoke("DoThis" + std::to_string(engine::Prefs::GetInt(keys::level_num1) + 1),
               kReactionDelay);
    }
    // Comes after the arrival test and is set again each frame in range. As 3 is above the 0.75
    // ceiling in MyFun1, the slow ramp no longer changes the rate.
    if (dis < kFinalApproachDistance) smoothSpeed = kFinalRate;
}

// The camera's local position is read afresh on each call, so DummyX, DummyY and DummyZ are
// working copies and other changes to the camera are kept. Y is passed through unchanged.
void bullet_follow_action::MyFun1() {
    engine::GameObject* cam = BulletCamera.Get();
    if (!cam) return;
    const engine::Vector3 local = cam->transform()->localPosition();
    DummyX = local.x;
    DummyY = local.y;
    DummyZ = local.z;
    if (DeadFlag) {
        // At 0.01 per call the rate climbs from 0.01 to about 0.75 in some 75 calls, roughly 1.5 s
        // of dolly time.
        if (smoothSpeed <= 0.75f) smoothSpeed += 0.01f;
        if (DummyX <= -0.28f) DummyX += 0.0025f;
        if (DummyZ <= -1.18f) DummyZ += 0.01f;
    } else {
        // The swing out to the side and back ends on each axis at its own bound. From z = -1.18,
        // steps of 0.05 reach -11.69 in about 210 calls, a little over 4 s.
        if (DummyX <= 2.21f) DummyX += 0.005f;
        if (DummyZ >= -11.69f) DummyZ -= 0.05f;
    }
    cam->transform()->SetLocalPosition({DummyX, DummyY, DummyZ});
}

// The tag alone picks the branch: kFloor marks the mission's target here, and colliders with
// neither tag let the round pass without effect.
void bullet_follow_action::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    if (other->CompareTag(tags::kFloor))
        StrikeTarget(other);
    else if (other->CompareTag(tags::kCriminal))
        StrikeCriminal(other);
}

// A target hit stops the round every time, whereas StrikeCriminal stops it only for the last
// enemy. The body's renderers, child part and sound are switched off rather than destroying the
// object, because this component must live on to run CameraOff and the dolly.
void bullet_follow_action::StrikeTarget(engine::Collider* other) {
    HeadShot(other);
    a = 1;
    Invoke("CameraOff", kCameraOffDelay);
    engine::GameObject* body = Child(0);
    Enable<engine::MeshRenderer>(body, false);
    Enable<engine::MeshRenderer>(ChildOf(body, 0), false);
    if (engine::GameObject* part = ChildOf(body, 1)) part->SetActive(false);
    Enable<engine::AudioSource>(body, false);
    // A disabled collider cannot be struck a second time; its object stays reachable, so the
    // damage below still lands.
    other->SetEnabled(false);
    HurtHolder(other, kTargetDamage);
    DeadFlag = false;
}

void bullet_follow_action::StrikeCriminal(engine::Collider* other) {
    const engine::GameObject* controller = engine::GameObject::Find(names::kTavrinScript);
    const EnemyCounter* counter = controller ? controller->GetComponent<EnemyCounter>() : nullptr;
    // The count is read before the damage is dealt, so 1 means that this man is the last. With
    // more left, or with no counter found, the round stays visible and keeps flying, and only its
    // own sound is muted.
    if (counter && counter->TotalEnemies == 1) {
        a = 1;
        engine::GameObject* body = Child(0);
        Enable<engine::MeshRenderer>(body, false);
        Enable<engine::MeshRenderer>(ChildOf(body, 0), false);
        Enable<engine::MeshRenderer>(ChildOf(body, 1), false);
        if (engine::GameObject* trail = Child(1)) trail->SetActive(false);
        Enable<engine::AudioSource>(body, false);
        DeadFlag = false;
    }
    Enable<engine::AudioSource>(gameObject(), false);
    other->SetEnabled(false);
    HurtHolder(other, kCriminalDamage);
    HeadShot(other);
}

// Touches no camera: it turns the controller's sound on, one second after a target hit.
void bullet_follow_action::CameraOff() {
    if (engine::GameObject* controller = engine::GameObject::Find(names::kTavrinScript))
        Enable<engine::AudioSource>(controller, true);
}

// Moves the clot under the ragdoll so that it follows the body; if either is absent, nothing
// changes.
void bullet_follow_action::Set_Clot() {
    engine::GameObject* clot = Clot.Get();
    engine::GameObject* body = engine::GameObject::FindWithTag(tags::kRagdoll);
    if (clot && body) clot->transform()->SetParent(body->transform());
}

void bullet_follow_action::BikeFall() {
    if (engine::GameObject* bike = engine::GameObject::Find(names::kSportBike))
        Enable<engine::TweenRotation>(bike, true);
}

// Mission numbers start at 1 and records at 0, so DoThis5 reads record 4. A record without an
// arrival reaction ends here, and one limited to target hits also needs Gun::Var1 to be
// kTargetHit.
void bullet_follow_action::React(int missionNumber) {
    const MissionRecord* record = MissionRecord::Of(missionNumber - 1);
    if (!record || !record->hasBulletArrival) return;
    if (record->arrivalTargetHitOnly && Gun::Var1 != Gun::kTargetHit) return;
    reaction_runner::Run(*this, record->bulletArrival);
}

// Delayed calls find their methods by these strings, so a renamed method needs the same change
// here and in its Invoke call. The fold at the end registers one DoThis instance per entry of
// kReactionMethods.
void bullet_follow_action::Reflect(engine::TypeBuilder<bullet_follow_action>& t) {
    t.Field("muzzle", &bullet_follow_action::muzzle)
        .Field("smoothSpeed", &bullet_follow_action::smoothSpeed)
        .Field("dis", &bullet_follow_action::dis)
        .Field("a", &bullet_follow_action::a)
        .Field("flag", &bullet_follow_action::flag)
        .Field("GunToBeShownOnFire", &bullet_follow_action::GunToBeShownOnFire)
        .Field("BulletToBeShown", &bullet_follow_action::BulletToBeShown)
        .Field("BulletCamera", &bullet_follow_action::BulletCamera)
        .Field("MuzzleTobeShownOnFire", &bullet_follow_action::MuzzleTobeShownOnFire)
        .Field("DummyX", &bullet_follow_action::DummyX)
        .Field("DummyY", &bullet_follow_action::DummyY)
        .Field("DummyZ", &bullet_follow_action::DummyZ)
        .Field("DummyX2", &bullet_follow_action::DummyX2)
        .Field("DummyY2", &bullet_follow_action::DummyY2)
        .Field("DummyZ2", &bullet_follow_action::DummyZ2)
        .Field("InnocentName", &bullet_follow_action::InnocentName)
        .Field("DeadFlag", &bullet_follow_action::DeadFlag)
        .Field("Clot", &bullet_follow_action::Clot)
        .Field("Decal", &bullet_follow_action::Decal)
        .Field("DecalSize", &bullet_follow_action::DecalSize)
        .Field("decalcolor", &bullet_follow_action::decalcolor)
        .Method("GunParentNull", &bullet_follow_action::GunParentNull)
        .Method("MyFun1", &bullet_follow_action::MyFun1)
        .Method("CameraOff", &bullet_follow_action::CameraOff)
        .Method("BikeFall", &bullet_follow_action::BikeFall)
        .Method("Set_Clot", &bullet_follow_action::Set_Clot);
    // Every mission that has a reaction method, the empty ones included.
    [&]<size_t... I>(std::index_sequence<I...>) {
        ((void)t.Method(("DoThis" + std::to_string(kReactionMethods[I])).c_str(),
                        &bullet_follow_action::DoThis<kReactionMethods[I]>),
         ...);
    }
    (std::make_index_sequence<std::size(kReactionMethods)>{});
}

}  // namespace game
