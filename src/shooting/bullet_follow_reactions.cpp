/*
 * Holds the reactions as one constant table, built on first use and shared by both lookups.
 * Pointers and references handed out stay valid, since the table never changes afterwards.
 */
#include "shooting/bullet_follow_reactions.h"

#include "core/anim_names.h"

namespace game::bullet_reactions {
namespace {

// Both bounds are inclusive, so Paths(1, 1) names a single path.
Step Paths(int from, int to) {
    return {Step::Paths, from, to};
}
Step Run(int from, int to, const char* param = params::kRun) {
    return {Step::Run, from, to, param};
}
Step Run1(int i, const char* param = params::kRun) {
    return Run(i, i, param);
}

// A row with no steps differs from no row: mission 2 is found and does nothing, while mission 9 is
// not found at all. With six children, Paths(0, kLast - 1) in mission 11 covers 0 to 4. Mission 16
// splits its people so that 3 and 4 get kNervous while 1 and 2 keep the default.
const std::vector<Reaction>& Table() {
    static const std::vector<Reaction> table = {
        {1, true, {Paths(1, 1), Run1(1)}},
        {2, false, {}},
        {3, false, {Run(1, kLast), Paths(1, kLast)}},
        {4, true, {Paths(1, kLast), Run(1, kLast)}},
        {5, true, {Paths(1, kLast), Run1(1)}},
        {6, true, {Paths(1, kLast), Run(1, kLast)}},
        {7, true, {Paths(1, kLast), Run(0, kLast)}},
        {8, true, {Paths(1, kLast), Run(1, kLast)}},
        {10, true, {Paths(1, 1), Run1(1)}},
        {11, true, {{Step::LimoCar}, Paths(0, kLast - 1), Run(0, 3)}},
        {12, true, {Paths(0, kLast), Run(0, kLast)}},
        {13, false, {}},
        {14, true, {Paths(1, kLast), Run(1, kLast)}},
        {15, true, {Paths(1, kLast), Run(1, kLast)}},
        {16, true, {Paths(1, 2), Run(1, 2), Run1(3, params::kNervous), Run1(4, params::kNervous)}},
        {17, false, {}},
        {18, true, {Paths(0, kLast), Run(1, 2), Run1(3, params::kRub), Run(4, 5)}},
        {19, true, {Paths(1, kLast), Run(1, 2), Run1(3, params::kRub), Run(4, 5)}},
        {20, true, {{Step::BikeFall}, Paths(0, 3), Run(0, 1), Run1(2, params::kRub), Run1(3)}},
        {21, false, {}},
        {22, true, {Paths(1, kLast), Run(1, 2), Run1(3, params::kRub), Run1(4)}},
        {23, true, {Paths(1, kLast), Run(1, kLast)}},
        {24, false, {}},
        {25, false, {}},
        {26, false, {}},
        // These react to any decisive shot, the last armed man included.
        {32, false, {Paths(1, kLast), Run(0, kLast)}},
        {33, false, {Paths(1, kLast), Run(0, kLast)}},
        {35, false, {Paths(1, kLast), Run(0, kLast)}},
    };
    return table;
}

}  // namespace

const std::vector<Reaction>& All() {
    return Table();
}

// A linear search by number rather than by position, because the numbers have gaps; the first
// match wins.
const Reaction* ForMission(int missionNumber) {
    for (const Reaction& r : Table())
        if (r.missionNumber == missionNumber) return &r;
    return nullptr;
}

}  // namespace game::bullet_reactions
