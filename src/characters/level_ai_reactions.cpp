// The per-mission reactions of the level reaction script, one method per mission (named after the
// 1-based mission number), and their delayed later steps.
#include "characters/guards_turn_back.h"
#include "characters/level_ai_script.h"
#include "characters/level_parts.h"
#include "characters/warning_banner.h"
#include "core/anim_names.h"
#include "core/scene_names.h"
#include "engine/audio/audio_source.h"
#include "engine/motion/spline_follower.h"
#include "engine/platform/log.h"
#include "engine/runtime/game_object.h"
#include "shooting/gun.h"

namespace game {

using level_ai::kLast;
namespace texts = level_ai::banner_texts;

namespace {

// A person's child that shows the wound (and the blood) when they are shot.
constexpr int kWoundChild = 3;
// The hacker's hand holds the phone as its child 0.
constexpr int kHackerHandPhoneChild = 0;
// Level11 writes this into the path follower's followSpeed, in place of whatever speed the
// follower had.
constexpr float kFastGetawaySpeed = 15;

// Counted from Level6, so the lady's failure is due 0.9 s before Level6_2 makes the hostage taker
// fall.
constexpr float kLadyFail2Delay = 0.1f;
constexpr float kLevel6_2Delay = 1;
constexpr float kLevel7_2Delay = 4;
constexpr float kLevel9_2Delay = 5;
// Counted from Level9_2, not from Level9: the failure comes 5 + 0.5 = 5.5 s after the reaction
// starts.
constexpr float kLevel9FailDelay = 0.5f;
constexpr float kLevel5FailDelay = 2;
constexpr float kLevel13_2Delay = 5;
// Counted from Level13_2, so the last step runs 5 + 0.1 = 5.1 s after Level13. The gap gives the
// followers time to meet the path end and reverse before their places are restored.
constexpr float kLevel13_3Delay = 0.1f;
constexpr float kLevel14_2Delay = 1.5f;

// Everybody flees: every path starts and every character runs.
void EverybodyRuns() {
    // The active path moves a character and the bool animates it, so both are needed: with only
    // one of them a character would slide along or run on the spot.
    level_ai::SetPaths(0, kLast, true);
    level_ai::SetOnCharacters(params::kRun, true, 0, kLast);
}

// Only makes the wound visible. The fall is a separate kDie bool, which the callers set
// themselves.
void Wound(int character) {
    level_ai::ShowChild(level_ai::Character(character), kWoundChild, true, names::kCharacters);
}

}  // namespace

// The same fall and wound on character 0 as in Level6_2, without the bullet sound.
void LevelAIScript::NewFun1() {
    level_ai::SetOnCharacter(0, params::kDie, true);
    Wound(0);
}

// Missions 1 to 3: the target is startled, on every miss.
void LevelAIScript::Level1() {
    // A trigger rather than a bool, because this is called again on each miss and no later step
    // here would clear a bool.
    level_ai::TriggerOnCharacter(0, params::kPanicTrig);
}
void LevelAIScript::Level2() {
    level_ai::TriggerOnCharacter(0, params::kPanicTrig);
}
void LevelAIScript::Level3() {
    level_ai::TriggerOnCharacter(0, params::kPanicTrig);
}

void LevelAIScript::Level4() {
    EverybodyRuns();
}

// The armed men on the roof shoot the player, who dies 2 s later (and the outcome's 1 s).
void LevelAIScript::Level5() {
    // A non-zero dummyVar drops the whole reaction, failure and banner included. The test has to
    // come before the Invoke, because Fail, unlike Fail2, checks nothing itself when it runs.
    if (Gun::dummyVar != 0) return;
    Invoke("Fail", kLevel5FailDelay);
    HideFireButton();
    OpenFire(true);
    Banner(texts::kSpotted);
}

// The hostage taker kills the lady unless a shot has been classified; he falls himself a second
// later in every case.
void LevelAIScript::Level6() {
    // Fail2 tests Gun::dummyVar again when it runs, so a decisive hit within the 0.1 s still
    // prevents this failure.
    if (Gun::Var1 == Gun::kNoShot) Invoke("Fail2", kLadyFail2Delay);
    HideFireButton();
    // Outside both kNoShot tests, so the hostage taker falls whether or not the lady was killed.
    Invoke("Level6_2", kLevel6_2Delay);
    // Character 1 is the lady and character 0 the hostage taker. With a shot already classified
    // she stays unharmed and the banner text is left alone.
    if (Gun::Var1 == Gun::kNoShot) {
        Wound(1);
        level_ai::SetOnCharacter(1, params::kDie, true);
        Banner(texts::kLadyKilled);
    }
}
void LevelAIScript::Level6_2() {
    // Enabling the audio source is what brings in the shot sound. A missing object or component is
    // skipped without a warning, and the fall below still happens.
    if (engine::GameObject* sound = engine::GameObject::Find(names::kSoundOfBullet))
        if (auto* source = sound->GetComponent<engine::AudioSource>()) source->SetEnabled(true);
    level_ai::SetOnCharacter(0, params::kDie, true);
    Wound(0);
}

// The target freezes nervously, then runs on unless a shot has been classified meanwhile.
void LevelAIScript::Level7() {
    // kRun is cleared as kNervous is set, so the two bools do not compete in the controller.
    // Level7_2 swaps them back in the same way.
    level_ai::SetOnCharacter(0, params::kRun, false);
    level_ai::SetOnCharacter(0, params::kNervous, true);
    // The range 0 to 0 stops the target's path alone; any other paths keep their state.
    level_ai::SetPaths(0, 0, false);
    Invoke("Level7_2", kLevel7_2Delay);
}
void LevelAIScript::Level7_2() {
    // Any classified shot ends the sequence here, not just a hit on the target. He then keeps the
    // nervous bool and his path stays inactive.
    if (Gun::Var1 != Gun::kNoShot) return;
    level_ai::SetOnCharacter(0, params::kNervous, false);
    level_ai::SetOnCharacter(0, params::kRun, true);
    level_ai::SetPaths(0, 0, true);
}

void LevelAIScript::Level8() {
    EverybodyRuns();
}

// The two armed men shoot back; the player dies unless the last of them is hit within 5 s.
void LevelAIScript::Level9() {
    // Scheduled before the dummyVar test on purpose of order: even when the men do not open fire,
    // the check after 5 s still takes place.
    Invoke("Level9_2", kLevel9_2Delay);
    if (Gun::dummyVar != 0) return;
    OpenFire(false);
    Banner(texts::kSpotted);
}
void LevelAIScript::Level9_2() {
    // Only kLastCriminalHit spares the player. Any other value at this moment, such as a hit on
    // the first of the two men, leads to Fail half a second later.
    if (Gun::Var1 == Gun::kLastCriminalHit) return;
    Invoke("Fail", kLevel9FailDelay);
    HideFireButton();
}

void LevelAIScript::Level10() {
    EverybodyRuns();
}

// The target hurries to the car.
void LevelAIScript::Level11() {
    // Only the speed changes; the path is not activated and no animation bool is set here. Without
    // a follower, FollowerOf has already warned and the banner text is still set.
    if (engine::SplineFollower* follower = level_ai::FollowerOf(0))
        follower->followSpeed = kFastGetawaySpeed;
    Banner(texts::kTargetSpottedYou);
}

void LevelAIScript::Level12() {
    level_ai::SetPaths(0, kLast, true);
    // Unlike EverybodyRuns, this switches the controllers on before kRun is set, so characters
    // whose controllers were disabled animate as well.
    level_ai::EnableAnimators(0, kLast);
    level_ai::SetOnCharacters(params::kRun, true, 0, kLast);
    Banner(texts::kTargetSpottedYou);
}

// The guards stand nervous for 5 s, then run back the way they came.
void LevelAIScript::Level13() {
    // Passes the addresses of the Dis fields, because the guards' places are written into them now
    // and read by Level13_3 about 5 s later.
    level_ai::guards::StandNervous({&Dis1, &Dis2, &Dis3});
    Invoke("Level13_2", kLevel13_2Delay);
}
void LevelAIScript::Level13_2() {
    Invoke("Level13_3", kLevel13_3Delay);
    // After a last-criminal hit runBack is false, so the paths stay stopped and nobody starts
    // running, though Level13_3 still follows.
    level_ai::guards::TurnAtPathEnd(Gun::Var1 != Gun::kLastCriminalHit);
}
void LevelAIScript::Level13_3() {
    // Passes the saved values this time. They are valid only if Level13 ran first; otherwise the
    // fields hold their initial 0 or whatever the scene set.
    level_ai::guards::RunBackFrom({Dis1, Dis2, Dis3});
}

// The hacker shuts the laptop and takes the phone; the others flee at once, he follows unless
// the target has been hit.
void LevelAIScript::Level14() {
    // Starts at 1 to leave out character 0, the hacker, whose path has to wait until the laptop is
    // shut.
    level_ai::SetPaths(1, kLast, true);
    level_ai::SetOnCharacter(0, params::kLaptopClose, true);
    Invoke("Level14_2", kLevel14_2Delay);
    level_ai::SetOnCharacters(params::kRun, true, 1, kLast);
}
void LevelAIScript::Level14_2() {
    // The laptop and the hand are looked up independently: if either is missing, a warning is
    // logged and the escape still goes ahead.
    if (engine::GameObject* laptop = engine::GameObject::Find(names::kLaptop))
        laptop->SetActive(false);
    else
        engine::log::Warn(fmt::format("level reaction: no object \"{}\"", names::kLaptop));
    if (engine::GameObject* hand = engine::GameObject::Find(names::kHackerHand))
        level_ai::ShowChild(hand, kHackerHandPhoneChild, true, names::kHackerHand);
    else
        engine::log::Warn(fmt::format("level reaction: no object \"{}\"", names::kHackerHand));
    level_ai::SetOnCharacter(0, params::kRun, true);
    // Tested now rather than in Level14, so a target hit during the 1.5 s keeps path 0 from being
    // started. The run bool above is set either way.
    if (Gun::Var1 != Gun::kTargetHit) level_ai::SetPaths(0, 0, true);
}

void LevelAIScript::Level15() {
    EverybodyRuns();
}
void LevelAIScript::Level16() {
    EverybodyRuns();
}

void LevelAIScript::Level17() {
    // Sets only the banner text; no path or animation is touched.
    Banner(texts::kTargetLeaving);
}

void LevelAIScript::Level18() {
    // Path 0 starts with the others although character 0 gets kNervous instead of kRun, so he is
    // moved along while nervous. Level19 stops path 0 instead.
    level_ai::SetPaths(0, kLast, true);
    level_ai::SetOnCharacter(0, params::kNervous, true);
    level_ai::SetOnCharacters(params::kRun, true, 1, kLast);
    Banner(texts::kTargetSpottedYou);
}

void LevelAIScript::Level19() {
    // Path 0 is stopped while paths 1 and up start, so character 0 stands nervous as the others
    // flee.
    level_ai::SetPaths(0, 0, false);
    level_ai::SetOnCharacter(0, params::kNervous, true);
    level_ai::SetPaths(1, kLast, true);
    level_ai::SetOnCharacters(params::kRun, true, 1, kLast);
    Banner(texts::kTargetSpottedYou);
}

void LevelAIScript::Level20() {
    EverybodyRuns();
    Banner(texts::kTargetLeaving);
}

// Empty but still registered in Reflect, because Start invokes "Level21" by name for mission index
// 20.
void LevelAIScript::Level21() {}

void LevelAIScript::Level22() {
    // Path 0 is left in its current state, yet kRun below goes to character 0 as well.
    level_ai::SetPaths(1, kLast, true);
    level_ai::SetOnCharacters(params::kRun, true, 0, kLast);
    Banner(texts::kTargetSpottedYou);
}

void LevelAIScript::Level23() {
    EverybodyRuns();
}

void LevelAIScript::Level24() {
    Banner(texts::kTargetSpottedYou);
}
void LevelAIScript::Level25() {
    Banner(texts::kTargetSpottedYou);
}
void LevelAIScript::Level26() {
    Banner(texts::kTargetSpottedYou);
}
void LevelAIScript::Level27() {
    Banner(texts::kTargetSpottedYou);
}

// The mission's own script plays the policeman's reaction.
void LevelAIScript::Level28() {
    // The message is sent by method name, so "DoAnimation" must match a method on that object. If
    // the object is missing, only a warning is logged and the banner text is still set.
    if (engine::GameObject* script = engine::GameObject::Find(names::kLevel28ScriptObj))
        script->SendMessage("DoAnimation");
    else
        engine::log::Warn(
            fmt::format("level reaction: no object \"{}\"", names::kLevel28ScriptObj));
    Banner(texts::kSpotted);
}

void LevelAIScript::Level29() {
    Banner(texts::kTargetSpottedYou);
}
void LevelAIScript::Level30() {
    Banner(texts::kTargetSpottedYou);
}

void LevelAIScript::Level32() {
    EverybodyRuns();
}
void LevelAIScript::Level33() {
    EverybodyRuns();
}

// The strings must match those given to Invoke and built by ReactionName: index 3 gives "Level4".
// A new reaction or later step needs its entry here too. Mission 31 has none.
void LevelAIScript::Reflect(engine::TypeBuilder<LevelAIScript>& t) {
    t.Field("WarningImage", &LevelAIScript::WarningImage)
        .Field("Player", &LevelAIScript::Player)
        .Field("FireButton", &LevelAIScript::FireButton)
        .Field("Dis1", &LevelAIScript::Dis1)
        .Field("Dis2", &LevelAIScript::Dis2)
        .Field("Dis3", &LevelAIScript::Dis3)
        .Method("Warn", &LevelAIScript::Warn)
        .Method("Fail", &LevelAIScript::Fail)
        .Method("Fail2", &LevelAIScript::Fail2)
        .Method("OnMuzzle1", &LevelAIScript::OnMuzzle1)
        .Method("OffMuzzle1", &LevelAIScript::OffMuzzle1)
        .Method("OnMuzzle", &LevelAIScript::OnMuzzle)
        .Method("OffMuzzle", &LevelAIScript::OffMuzzle)
        .Method("NewFun1", &LevelAIScript::NewFun1)
        .Method("Level1", &LevelAIScript::Level1)
        .Method("Level2", &LevelAIScript::Level2)
        .Method("Level3", &LevelAIScript::Level3)
        .Method("Level4", &LevelAIScript::Level4)
        .Method("Level5", &LevelAIScript::Level5)
        .Method("Level6", &LevelAIScript::Level6)
        .Method("Level6_2", &LevelAIScript::Level6_2)
        .Method("Level7", &LevelAIScript::Level7)
        .Method("Level7_2", &LevelAIScript::Level7_2)
        .Method("Level8", &LevelAIScript::Level8)
        .Method("Level9", &LevelAIScript::Level9)
        .Method("Level9_2", &LevelAIScript::Level9_2)
        .Method("Level10", &LevelAIScript::Level10)
        .Method("Level11", &LevelAIScript::Level11)
        .Method("Level12", &LevelAIScript::Level12)
        .Method("Level13", &LevelAIScript::Level13)
        .Method("Level13_2", &LevelAIScript::Level13_2)
        .Method("Level13_3", &LevelAIScript::Level13_3)
        .Method("Level14", &LevelAIScript::Level14)
        .Method("Level14_2", &LevelAIScript::Level14_2)
        .Method("Level15", &LevelAIScript::Level15)
        .Method("Level16", &LevelAIScript::Level16)
        .Method("Level17", &LevelAIScript::Level17)
        .Method("Level18", &LevelAIScript::Level18)
        .Method("Level19", &LevelAIScript::Level19)
        .Method("Level20", &LevelAIScript::Level20)
        .Method("Level21", &LevelAIScript::Level21)
        .Method("Level22", &LevelAIScript::Level22)
        .Method("Level23", &LevelAIScript::Level23)
        .Method("Level24", &LevelAIScript::Level24)
        .Method("Level25", &LevelAIScript::Level25)
        .Method("Level26", &LevelAIScript::Level26)
        .Method("Level27", &LevelAIScript::Level27)
        .Method("Level28", &LevelAIScript::Level28)
        .Method("Level29", &LevelAIScript::Level29)
        .Method("Level30", &LevelAIScript::Level30)
        .Method("Level32", &LevelAIScript::Level32)
        .Method("Level33", &LevelAIScript::Level33);
}

}  // namespace game
