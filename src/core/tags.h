#pragma once

// Tags the code searches for or compares on hit and contact. Several serve both ways.

namespace game::tags {

inline constexpr const char* kUntagged = "Untagged";

// Searched for.
// The equipped rifle, and the animated object of rifles 1 … 6.
inline constexpr const char* kGunUsed = "gun_used";
inline constexpr const char* kGunUsed2 = "gun_used2";  // rifle 0's animation
inline constexpr const char* kLove = "love";           // the rifle's aim marker
inline constexpr const char* kRagdoll = "Ragdoll";
inline constexpr const char* kBullet = "Bullet";
inline constexpr const char* kPlayerCube = "PlayerCube";
inline constexpr const char* kPlayerCube2 = "PlayerCube2";
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kHit = "Hit";
inline constexpr const char* kTerrorist = "Terrorist";
inline constexpr const char* kBase = "Base";
inline constexpr const char* kCriminal = "Criminal";
inline constexpr const char* kWaypoint = "Waypoint";
inline constexpr const char* kMissionText = "mission_text";
inline constexpr const char* kGUN = "GUN";  // the rifle on the menu turntable
inline constexpr const char* kTavrinScope = "TavrinScope";
inline constexpr const char* kTavrinMuzzle = "TavrinMuzzle";
inline constexpr const char* kTavrinMagazine = "TavrinMagazine";
inline constexpr const char* kTavrinAmmo = "TavrinAmmo";

// Compared on hit or contact.
inline constexpr const char* kFloor = "floor";    // a mission target
inline constexpr const char* kFloor1 = "floor1";  // an innocent: hitting one fails the mission
inline constexpr const char* kFloor2 = "floor2";  // neither fails the mission nor raises the alarm
inline constexpr const char* kHeli = "heli";
inline constexpr const char* kCivilian = "Civilian";
inline constexpr const char* kEnemy = "Enemy";
inline constexpr const char* kWalkPoint = "WalkPoint";
inline constexpr const char* kRunning = "Running";
inline constexpr const char* kCivilEnemy = "civil_enemy";
inline constexpr const char* kBank = "bank";
inline constexpr const char* kRope = "Rope";
inline constexpr const char* kCar = "car";
inline constexpr const char* kHelicoptor = "helicoptor";
inline constexpr const char* kPos1 = "pos_1";

}  // namespace game::tags
