// The shot: the ray, the classification of what it hit, and the hand-over to the bullet camera.
#include "core/anim_names.h"
#include "core/scene_names.h"
#include "core/stored_keys.h"
#include "core/tags.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator_of.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/window/screen.h"
#include "engine/runtime/by_name.h"
#include "engine/runtime/show.h"
#include "engine/runtime/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "mission/enemy_counter.h"
#include "mission/game_stat.h"
#include "mission/level_scripts_link.h"
#include "mission/mission_briefing_script.h"
#include "mission/mission_initial_work.h"
#include "mission/mission_record.h"
#include "mission/reaction_runner.h"
#include "shooting/damage/damage_manager.h"
#include "shooting/rifle/gun.h"

#include <array>
#include <string>

namespace game {

namespace {

constexpr float kRayLength = 1500;
constexpr float kSoon = 0.001f;            // "at once, after this frame's classification"
constexpr float kShootBackFailDelay = 15;  // an armed pair that shot back kills the player then
constexpr float kPanicDelay = 0.5f;
// Two body hits bring a man of 200 down to 0.
constexpr int kBodyDamage = 100;
// One more than kToughHp, so a single head hit takes a man of 200 to -1.
constexpr int kHeadDamage = 201;
constexpr int kToughHp = 200;  // an armed man who survives one body hit

// The mission whose crowd the hit rules treat apart ("level_num").
constexpr int kCrowdMission = 12;  // its crowd scatters by its own logic (MyFun13, DoThis13)

// Mission 16's car timeline on its level object.
constexpr const char* kCarTimelineType = "Level17";

// The four people of mission 12's crowd.
constexpr std::array<const char*, 4> kCrowd = {names::kCivilianMother, names::kBlueShirt2,
                                               names::kBeared, names::kFemaleWithCoat};

engine::GameObject* Find(const char* name) {
    return engine::GameObject::Find(name);
}

// A missing parent or child is passed over, so callers can hand in the result of Find unchecked.
void ShowChild(engine::GameObject* parent, int index, bool shown) {
    if (!parent) return;
    if (engine::Transform* child = parent->transform()->GetChild(index))
        child->gameObject()->SetActive(shown);
}

void ShowChildren(engine::GameObject* parent, bool shown) {
    if (!parent) return;
    for (engine::Transform* child : parent->transform()->children())
        child->gameObject()->SetActive(shown);
}

void SetBool(engine::GameObject* person, const char* param, bool value) {
    if (engine::Animator* animator = engine::AnimatorOf(person)) animator->SetBool(param, value);
}

void EnableAnimator(engine::GameObject* person, bool on) {
    if (engine::Animator* animator = engine::AnimatorOf(person)) animator->SetEnabled(on);
}

// Each child of "Characters", in order.
std::vector<engine::GameObject*> Characters() {
    std::vector<engine::GameObject*> out;
    if (engine::GameObject* characters = Find(names::kCharacters))
        for (engine::Transform* child : characters->transform()->children())
            out.push_back(child->gameObject());
    return out;
}

// Logs and returns null when the controller or its GameStat is missing; callers test the result
// before failing the mission.
GameStat* Outcome() {
    engine::GameObject* controller = Find(names::kTavrinScript);
    GameStat* stat = controller ? controller->GetComponent<GameStat>() : nullptr;
    if (!stat) engine::LogError("the rifle found no GameStat on '{}'", names::kTavrinScript);
    return stat;
}

// Prefers the counter on the controller object, then the shared instance. Without either it gives
// 0, which never equals the 1 that Classify takes as the last man.
int TargetsLeft() {
    engine::GameObject* controller = Find(names::kTavrinScript);
    if (EnemyCounter* counter = controller ? controller->GetComponent<EnemyCounter>() : nullptr)
        return counter->TotalEnemies;
    if (EnemyCounter* counter = EnemyCounter::instance.Get()) return counter->TotalEnemies;
    return 0;
}


}  // namespace

// Fires the chambered round: kick and sound, then a ray per bullet whose hit goes to Classify,
// then the ammunition count and the next gun state. RunGunStates carries on from that state.
void Gun::Shoot() {
    // HandOver clears Active, so no further shot starts after one that was handed over. The state
    // test keeps the trigger dead during cooldown, bolt and reload.
    if (!Active || engine::Time::time() <= timefire + FireRate || gunState != kReady) return;
    if (AmmoIn > 0) {
        // The link writes to whatever controller is bound, so it has to be bound before the kick
        // is set.
        look_.Bind(FPSmotor.Get());
        look_.SetFloat("stunY", KickPower);
        PlaySound(SoundGunFire);
        // The rays all leave from the camera along its forward axis, without spread. A ray that
        // hits nothing skips Classify, so it brings no level reaction.
        for (int i = 0; i < BulletNum; ++i) {
            if (!Bullets) continue;
            if (engine::GameObject* scope = MyScope.Get())
                if (auto* anim = scope->GetComponent<engine::Animation>())
                    anim->Play(clips::kScopeImageAnimation);
            const engine::Camera* view = engine::Camera::main();
            if (!view) continue;
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(view->transform()->position(),
                                         view->transform()->forward(), kRayLength, hit))
                Classify(hit);
        }
        // Re-arms the case ejection: RunGunStates throws a case only while boltout is false.
        boltout = false;
        if (SemiAuto) {
            EjectShell();
            if (Clip < 1) {
                gunState = kReloadRequest;
            } else {
                // The next round moves straight from magazine to chamber without a bolt state:
                // Clip 4 becomes 3 and AmmoIn stays 1.
                AmmoIn = 1;
                Clip -= 1;
            }
        } else {
            // After the cooldown RunGunStates returns to kReady, finds the chamber empty and
            // starts the bolt.
            gunState = kCooldown;
            AmmoIn -= 1;
        }
    }
    // Overrides the cooldown set above. Clip leaves out the chambered round, so firing with Clip 0
    // and AmmoIn 1 goes directly to a reload request. Pulling the trigger on an empty chamber gets
    // here too.
    if (Clip < 1) gunState = kReloadRequest;
}

// Sorts a hit by collider shape, tag and object name. The first chain picks one outcome, and the
// later checks run as well, whichever branch was taken. Box colliders stand for heads; criminals
// are left to their own block, which depends on hit points.
void Gun::Classify(const engine::RaycastHit& hit) {
    engine::Collider* collider = hit.collider;
    if (!collider) return;
    engine::GameObject* struck = collider->gameObject();
    const bool box = collider->kind() == engine::ColliderKind::Box;
    const std::string tag = struck->tag();
    const std::string name = struck->name();
    DamageManager* holder = struck->GetComponent<DamageManager>();
    const int levelNum = engine::Prefs::GetInt(keys::level_num);
    // A missing DamageManager skips just the damage step; in the innocent rule below the mission
    // still fails.
    auto requireHolder = [&] {
        if (!holder)
            engine::LogError("'{}' (tag '{}') was shot but carries no DamageManager", name, tag);
        return holder != nullptr;
    };

    // Rules 1-5: the first that matches.
    if (box && tag != tags::kCriminal) {  // a target's head
        HandOver(hit, kTargetHit);
        MyFun();
        HeadshotCounter += 1;
        HideShotControls(true);
        a = 1;
    } else if (tag == tags::kFloor) {  // a target's body
        HandOver(hit, kTargetHit);
        // The short delay lets the rest of this method finish before MyFun turns the view camera
        // off and spawns the bullet; the head rule above calls it at once.
        Invoke("MyFun", kSoon);
        HideShotControls(true);
        a = 1;
    } else if (tag == tags::kFloor1) {  // an innocent
        if (requireHolder()) holder->hp -= kBodyDamage;
        // Var1 and InnocentName are both set before the mission's reaction runs, because DoThis13
        // and DoThis13_2 read them.
        Var1 = kInnocentHit;
        if (GameStat* outcome = Outcome()) outcome->FailFun();
        // The touch canvas stays enabled here, as no bullet camera takes over.
        HideShotControls(false);
        InnocentName = name;
        EnableLevelReaction();
        if (const MissionRecord* record = MissionRecord::Of(levelNum))
            reaction_runner::Run(*this, record->innocentHit);
        a = 1;
    } else if (tag == tags::kHeli) {
        if (requireHolder()) holder->hp -= kBodyDamage;
        // Shares the innocent record, but this branch does not call FailFun itself; it runs the
        // mission's heliHit reaction instead.
        Var1 = kInnocentHit;
        HideShotControls(false);
        InnocentName = name;
        EnableLevelReaction();
        if (const MissionRecord* record = MissionRecord::Of(levelNum))
            reaction_runner::Run(*this, record->heliHit);
        a = 1;
    } else {
        SpawnTracer();
    }

    // Rules 6-8, in order.
    if (name == names::kRTyre) {
        // Matched by object name, so it applies whatever the tag rules above did.
        engine::GameObject* level = Find(names::kLevel17Clone);
        if (auto* timeline = engine::by_name::BehaviourOfType(level, kCarTimelineType))
            timeline->SetEnabled(true);
    }

    if (tag == tags::kCriminal) {
        Var1 = kCriminalHit;
        // MyFun13 runs after this method and so reads the final Var1: kCriminalHit, or
        // kLastCriminalHit if HandOver replaces it below.
        Invoke("MyFun13", kSoon);
        if (requireHolder()) {
            // The last man with 200 hp or less. A head hit finishes him, as does a body hit at 100
            // or below: from 200 the first body hit leaves 100, and the second meets the test and
            // is handed over.
            if (TargetsLeft() == 1 && holder->hp <= kToughHp) {
                if (box || holder->hp <= kBodyDamage) {
                    Invoke("MyFun", kSoon);
                    HandOver(hit, kLastCriminalHit);
                    HideShotControls(true);
                } else {
                    holder->hp -= kBodyDamage;  // a tough last man survives the first body hit
                }
            } else {
                // Exactly 200 means he has not been hit yet, so this must come before the damage
                // below. Afterwards he is at 100 or -1, and the partner is not set off a second
                // time.
                if (holder->hp == kToughHp) {
                    SetBool(struck, params::kDrunk, true);
                    if (name == names::kFatCriminal)
                        MakeShootBack(names::kBlackCriminal);
                    else if (name == names::kBlackCriminal)
                        MakeShootBack(names::kFatCriminal);
                }
                if (!box) {
                    holder->hp -= kBodyDamage;
                } else if (Active) {
                    holder->hp -= kHeadDamage;
                    Invoke("head_shot_on", 0);
                }
                dummyVar = 0;
            }
        }
        if (box) HeadshotCounter += 1;
    } else if (a == 0) {
        SpawnTracer();
    }

    // Hits on people and on the named parts are not misses. Any other struck object enables the
    // level reaction and is reported as a miss.
    const bool quiet = tag == tags::kFloor || tag == tags::kFloor1 || tag == tags::kFloor2 ||
                       tag == tags::kCriminal || name == names::kHead || name == names::kRTyre;
    if (!quiet) {
        // A non-null reaction proves that LevelScriptsLink::Get() gave a link, so the next line
        // can use it without a test.
        if (engine::Behaviour* reaction = EnableLevelReaction())
            LevelScriptsLink::Get()->FirstMissionsMiss(*reaction, levelNum);
    }
}

// Records the struck object and the kind of hit for the bullet camera and stops this rifle from
// firing again.
void Gun::HandOver(const engine::RaycastHit& hit, int record) {
    engine::GameObject* struck = hit.collider->gameObject();
    if (engine::GameObject* marker = go.Get()) {
        // Parented first and placed afterwards, so the marker ends at the hit point and then moves
        // with the struck object.
        marker->transform()->SetParent(struck->transform());
        marker->transform()->SetPosition(hit.point);
    }
    MyEnemy = struck;
    engine::ShowIfThere(MyScope, false);
    dummyVar = 1;
    Var1 = record;
    Active = false;
}

// Handed-over shots pass true to silence the whole touch canvas. Its Canvas component is disabled
// rather than its object, so the object stays active.
void Gun::HideShotControls(bool disableTouchCanvas) {
    engine::ShowIfThere(FireButton, false);
    engine::ShowIfThere(Slider, false);
    if (!disableTouchCanvas) return;
    if (engine::GameObject* canvasObject = CFCanvas.Get())
        if (auto* canvas = canvasObject->GetComponent<engine::Canvas>()) canvas->SetEnabled(false);
}

void Gun::SpawnTracer() {
    const engine::Camera* cam = NormalCamera.Get();
    if (!Bullets || !cam) return;
    // On a 1920 by 1080 screen this is (960, 540, 0). The float divisor keeps the half pixel of an
    // odd size.
    const engine::Vector3 centre(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f,
                                 0);
    engine::Instantiate(Bullets, cam->ScreenToWorldPoint(centre), cam->transform()->rotation());
}

// Gives null when there is no script link, which callers use as their test.
engine::Behaviour* Gun::EnableLevelReaction() {
    const LevelScriptsLink* scripts = LevelScriptsLink::Get();
    return scripts ? scripts->EnableLevelReaction(Find(names::kLevels)) : nullptr;
}

// Turns the unhurt partner on the player. A hit on kFatCriminal passes kBlackCriminal, who gets
// kEnemyGun3 at kGunPos3; the other way round it is kEnemyGun2 at kGunPos2.
void Gun::MakeShootBack(const std::string& shooter) {
    engine::GameObject* man = engine::GameObject::Find(shooter);
    // Without a partner no failure timer is started either.
    if (!man) return;
    const bool black = shooter == names::kBlackCriminal;
    SetBool(man, params::kShoot, true);
    if (engine::GameObject* player = engine::GameObject::FindWithTag(tags::kPlayerCube))
        man->transform()->LookAt(player->transform()->position());
    engine::GameObject* weapon = Find(black ? names::kEnemyGun3 : names::kEnemyGun2);
    engine::GameObject* grip = Find(black ? names::kGunPos3 : names::kGunPos2);
    // The weapon is moved to the grip before its first child is shown, so it does not appear in
    // its old place.
    if (weapon && grip) {
        weapon->transform()->SetPosition(grip->transform()->position());
        weapon->transform()->SetEulerAngles(grip->transform()->eulerAngles());
    }
    if (weapon) ShowChild(weapon, 0, true);
    Invoke("DeadFailure", kShootBackFailDelay);
}

void Gun::DeadFailure() {
    // Finding either man of the pair is enough to fail the mission; the timer lapses quietly when
    // both are gone.
    if (!Find(names::kFatCriminal) && !Find(names::kBlackCriminal)) return;
    if (GameStat* outcome = Outcome()) outcome->FailFun3();
}

// Stops the scene for the bullet's flight: indicators off, bullet spawned, view camera and target
// display off, people frozen. Every lookup is optional, so a mission without one of these objects
// still gets the remaining steps.
void Gun::MyFun() {
    mission_initial_work* level = nullptr;
    if (mission_briefing_script* briefing = mission_briefing_script::instance.Get())
        if (engine::GameObject* mylevel = briefing->mylevel.Get())
            level = mylevel->GetComponent<mission_initial_work>();
    // The briefing's level comes first; the shared instance stands in when the briefing, its level
    // or the component is missing.
    if (!level) level = mission_initial_work::instance.Get();
    if (level) level->turn_off_indicator_for_alllevels();

    if (my_Bullet) {
        const engine::GameObject* point = BulletInstantiatePoint.Get();
        // Without a spawn point the bullet starts at the rifle itself.
        const engine::Vector3 at = point ? point->transform()->position() : transform()->position();
        engine::Instantiate(my_Bullet, at, engine::Quat::Identity());
    }

    if (engine::GameObject* view = Find(names::kFPSCamera))
        if (auto* cam = view->GetComponent<engine::Camera>()) cam->SetEnabled(false);
    for (engine::GameObject* person : Characters()) EnableAnimator(person, false);

    if (engine::GameObject* text = Find(names::kTargetText))
        if (auto* label = text->GetComponent<engine::Text>()) label->SetEnabled(false);
    if (engine::GameObject* picture = Find(names::kTargetImageBg)) picture->SetActive(false);

    PerMissionFreeze(engine::Prefs::GetInt(keys::level_num));
}

// Applies the extra freeze named in the mission's record; a mission without a record counts as
// none.
void Gun::PerMissionFreeze(int levelNum) {
    engine::GameObject* paths = Find(names::kPathsRun);
    const std::vector<engine::GameObject*> people = Characters();
    auto stopCharacters = [&] {
        for (engine::GameObject* person : people) EnableAnimator(person, false);
    };
    const MissionRecord* record = MissionRecord::Of(levelNum);
    switch (record ? record->freeze : FreezeKind::none) {
        case FreezeKind::paths_and_running:
            ShowChildren(paths, false);
            for (engine::GameObject* person : people) SetBool(person, params::kRun, false);
            break;
        case FreezeKind::target_running_path:
            ShowChildren(Find(names::kTargetRunningPath), false);
            break;
        case FreezeKind::paths_walking_and_running:
            ShowChildren(paths, false);
            // Depends on the child order of the characters object: with three people the first has
            // kWalk cleared, the second and third kRun.
            for (size_t i = 0; i < people.size(); ++i)
                SetBool(people[i], i == 0 ? params::kWalk : params::kRun, false);
            break;
        case FreezeKind::paths:
            ShowChildren(paths, false);
            break;
        case FreezeKind::paths_and_animators:
            ShowChildren(paths, false);
            stopCharacters();
            break;
        case FreezeKind::paths_animators_real_target:
            ShowChildren(paths, false);
            stopCharacters();
            EnableAnimator(Find(names::kRealTarget), false);
            break;
        case FreezeKind::animators:
            stopCharacters();
            break;
        case FreezeKind::none:
            break;
    }
}

// Runs shortly after a criminal was hit. In mission 12 a hit that leaves the fight open sends the
// crowd running along the paths, while the last criminal's hit hides the first three paths.
void Gun::MyFun13() {
    if (engine::Prefs::GetInt(keys::level_num) != kCrowdMission) return;
    engine::GameObject* paths = Find(names::kPathsRun);
    if (Var1 == kCriminalHit) {
        ShowChildren(paths, true);
        for (const char* person : kCrowd) SetBool(Find(person), params::kRun, true);
    } else if (Var1 == kLastCriminalHit) {
        for (int i = 0; i < 3; ++i) ShowChild(paths, i, false);
    }
}

void Gun::DoThis13() {
    // Var1 is tested now, but the panic starts half a second later.
    if (Var1 == kInnocentHit) Invoke("DoThis13_2", kPanicDelay);
}

void Gun::DoThis13_2() {
    // The paths are shown even if the victim was not one of the crowd; the test below limits just
    // the running.
    ShowChildren(Find(names::kPathsRun), true);
    bool inCrowd = false;
    for (const char* person : kCrowd) inCrowd = inCrowd || InnocentName == person;
    if (!inCrowd) return;
    for (const char* person : kCrowd) {
        // The person who was hit is left out: if that is kBeared, the other three run.
        if (InnocentName == person) continue;
        engine::GameObject* other = Find(person);
        // The animator is enabled before its run flag is set, since MyFun or a freeze may have
        // disabled it.
        EnableAnimator(other, true);
        SetBool(other, params::kRun, true);
    }
}

}  // namespace game
