#pragma once

// Animation controller parameters the code sets and clip names it plays. Each character's
// controller must carry the parameters its missions use.

namespace game::params {

// Bool parameters of the gameplay characters.
inline constexpr const char* kRun = "Run";
inline constexpr const char* kWalk = "Walk";
inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kFire = "Fire";
inline constexpr const char* kRunT = "RunT";
inline constexpr const char* kShoot = "Shoot";
inline constexpr const char* kNervous = "Nervous";
inline constexpr const char* kDie = "Die";
inline constexpr const char* kDeath = "Death";
inline constexpr const char* kDrunk = "Drunk";
inline constexpr const char* kRub = "Rub";
inline constexpr const char* kLaptopClose = "Laptop Close";
inline constexpr const char* kRifleRun = "Rifle Run";
inline constexpr const char* kBarking = "Barking";
inline constexpr const char* kPick = "Pick";
inline constexpr const char* kCoverWalk = "Cover Walk";
inline constexpr const char* kCrouchWalk = "Crouch Walk";
inline constexpr const char* kEnteringCar = "Entering Car";
inline constexpr const char* kFiringRifle = "Firing Rifle";
inline constexpr const char* kHandsUp = "Hands Up";
inline constexpr const char* kPhoneTalking = "Phone Talking";
inline constexpr const char* kTalking = "Talking";

// Bool parameter of the level selection buttons.
inline constexpr const char* kWork = "work";

// Trigger parameters.
inline constexpr const char* kPanicTrig = "panic_trig";
inline constexpr const char* kTurnRun0 = "turn_run_0";

// Bool parameters of the stored-flag mission scripts. Their controllers use lower-case names, one
// of which ("walk") differs from "Walk" above only in case, so they keep a namespace of their own.
namespace flag_missions {
inline constexpr const char* kAim = "aim";
inline constexpr const char* kBoom = "boom";
inline constexpr const char* kBoxJog = "box_jog";
inline constexpr const char* kCellTalk = "cell_talk";
inline constexpr const char* kDrawGun = "draw_gun";
inline constexpr const char* kHandShake = "hand_shake";
inline constexpr const char* kHostageRun = "hostage_run";
inline constexpr const char* kPray = "pray";
inline constexpr const char* kRopeClimb = "rope_climb";
inline constexpr const char* kShakingHandsDone = "shaking_hands_done";
inline constexpr const char* kTalk = "talk";
inline constexpr const char* kVictim = "victim";
inline constexpr const char* kVillian = "villian";
inline constexpr const char* kWaitshift = "waitshift";
inline constexpr const char* kWalk = "walk";
}  // namespace flag_missions

}  // namespace game::params

namespace game::clips {

inline constexpr const char* kStartGunAnimation = "StartGunAnimation";  // the rifle coming up
inline constexpr const char* kReload = "Reload";  // the reload pause; also the default reload pose
inline constexpr const char* kHandAnimation = "HandAnimation";  // the tutorial hand
inline constexpr const char* kScopeImageAnimation = "Scope Image Animation";

// Default pose clips of the rifle (its idle, bolt and reload poses can be renamed per rifle).
inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kBolt = "Bolt";

}  // namespace game::clips
