#pragma once
// What each mission does when the bullet camera's round arrives: which paths of "Paths Run" start
// and which people of "Characters" are set running, by 1-based mission number.
#include <vector>

namespace game::bullet_reactions {

// "Last" counts from the end of the parent's children: kLast is the last child, kLast - 1 the
// one before it.
inline constexpr int kLast = -1;

struct Step {
    enum Kind { Paths, Run, LimoCar, BikeFall } kind;
    int from = 0;
    int to = 0;                 // inclusive; kLast or kLast - n count from the end
    const char* param = "Run";  // for Run
};

struct Reaction {
    int missionNumber;
    bool targetHitOnly;  // only when the shot record says the mission's target was hit
    std::vector<Step> steps;
};

// The reaction of a mission, or null when it has none (no method to call).
const Reaction* ForMission(int missionNumber);
// Missions that have a reaction method at all, even an empty one.
const std::vector<Reaction>& All();

}  // namespace game::bullet_reactions
