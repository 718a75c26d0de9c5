/*
 * Computes poses from formulas instead of stored clips. Evaluate looks a name up in one shared
 * table, turns the elapsed time into a Clock and lets the entry's function write angles into a
 * Pose that starts at zero, so a bone nobody writes stays at rest. Many entries call a helper such
 * as Idle or Gait first and then adjust its result. A plain assignment replaces what the helper
 * wrote, while += and -= build on it, so the order of those steps matters.
 */
#include "engine/anim/pose_library.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace engine {

// Conventions, for limbs hanging down and the body facing +Z: a limb swings forward by a negative
// X angle, a knee bends by a positive one, the spine and head lean forward by a positive one; a
// left arm moves out to the side by a negative Z angle, a right arm by a positive one.
namespace {

using B = HumanBone;
constexpr float kTau = 6.28318530718f;

// The three times serve different motions. For a state 5 seconds in with a 2 second cycle, phase
// is 0.5, once is 1 and seconds is 5.
struct Clock {
    float phase;  // 0..1 within the cycle
    float once;   // 0..1 over the first cycle, then held at 1
    float seconds;
    // The offset is a fraction of a cycle, not an angle: Sin(0.25f) runs a quarter cycle ahead and
    // is the cosine of the phase.
    float Sin(float offset = 0) const { return std::sin(kTau * (phase + offset)); }
};

void Idle(Pose& p, const Clock& c) {
    // Driven by seconds rather than phase, so a breath takes 3.5 seconds whatever the length of
    // the state.
    const float breath = std::sin(kTau * c.seconds / 3.5f);
    p[B::Spine].x = 1.5f * breath;
    p[B::Chest].x = 1.0f * breath;
    p[B::LeftUpperArm].z = -4;
    p[B::RightUpperArm].z = 4;
    p[B::LeftLowerArm].x = -8;
    p[B::RightLowerArm].x = -8;
}

// Legs and arms of a gait: stride and arm swing in degrees, knee lift, hips bob in metres.
void Gait(Pose& p, const Clock& c, float stride, float knee, float armSwing, float elbow,
          float bob) {
    // At phase 0.25, s is 1: with a stride of 25 the left thigh is 25 degrees forward and the
    // right one 25 back. Half a cycle later they have changed places.
    const float s = c.Sin();
    p[B::LeftUpperLeg].x = -stride * s;
    p[B::RightUpperLeg].x = stride * s;
    // The quarter offset bends each knee while its own leg swings forward and keeps it straight
    // while the leg goes back. Clamping at zero stops the knee from bending the wrong way.
    p[B::LeftLowerLeg].x = knee * std::max(0.0f, c.Sin(0.25f));
    p[B::RightLowerLeg].x = knee * std::max(0.0f, -c.Sin(0.25f));
    // The foot turns against its thigh by 0.3 of the angle, which takes back part of the tilt.
    p[B::LeftFoot].x = 0.3f * stride * s;
    p[B::RightFoot].x = -0.3f * stride * s;
    // Each arm swings against the leg on its own side: the left arm goes back as the left leg
    // comes forward.
    p[B::LeftUpperArm] = {armSwing * s, 0, -5};
    p[B::RightUpperArm] = {-armSwing * s, 0, 5};
    p[B::LeftLowerArm].x = -elbow;
    p[B::RightLowerArm].x = -elbow;
    // The absolute value gives two dips per cycle, one for each step. The hips are at full height
    // when the legs pass each other, at phase 0 and 0.5, and lowest by `bob` when they are
    // furthest apart, at 0.25 and 0.75.
    p.hipsOffset.y = -bob * (1 - std::abs(c.Sin(0.25f)));
    p[B::Hips].y = 0.15f * stride * s;
    p[B::Chest].y = -0.25f * stride * s;
}

// Replaces all three angles of both upper and lower arms, the head's too, and the chest's turn. It
// therefore has to come after Idle or Gait, whose arm values would otherwise win. `raise` scales
// the whole gesture, 0 being rest.
void ArmsAim(Pose& p, float raise) {
    p[B::RightUpperArm] = {-80 * raise, -20 * raise, 10 * raise};
    p[B::RightLowerArm] = {-25 * raise, 0, 0};
    p[B::LeftUpperArm] = {-75 * raise, 35 * raise, 5 * raise};
    p[B::LeftLowerArm] = {-40 * raise, 0, 0};
    p[B::Chest].y = 10 * raise;
    p[B::Head] = {3 * raise, -12 * raise, 6 * raise};
}

// Thigh, knee and foot cancel out at every depth (-75 + 110 - 35 = 0), so the soles stay level
// along a hip-to-foot chain. Change the three together.
void Crouch(Pose& p, float depth) {
    p[B::LeftUpperLeg].x = -75 * depth;
    p[B::RightUpperLeg].x = -75 * depth;
    p[B::LeftLowerLeg].x = 110 * depth;
    p[B::RightLowerLeg].x = 110 * depth;
    p[B::LeftFoot].x = -35 * depth;
    p[B::RightFoot].x = -35 * depth;
    p[B::Spine].x = 25 * depth;
    p.hipsOffset.y = -0.38f * depth;
}

// Writes just the legs and the hips' height, so breathing and arms set before it survive.
void Sit(Pose& p) {
    p[B::LeftUpperLeg].x = -90;
    p[B::RightUpperLeg].x = -90;
    p[B::LeftLowerLeg].x = 90;
    p[B::RightLowerLeg].x = 90;
    p.hipsOffset.y = -0.45f;
}

void Fall(Pose& p, const Clock& c, bool flail) {
    // Squaring makes the fall start slowly: halfway through, t is 0.25 and the body has tipped
    // only 22 of its 88 degrees.
    const float t = c.once * c.once;  // accelerates like a body giving way
    p[B::Hips].x = -88 * t;
    p.hipsOffset = {0, -0.82f * t, -0.3f * t};
    // Half a sine wave is zero at both ends, so the leg bends on the way down and is straight
    // again on the ground.
    p[B::LeftUpperLeg].x = -20 * std::sin(3.14159f * c.once);
    p[B::RightLowerLeg].x = 25 * std::sin(3.14159f * c.once);
    // Two swings of the arms that fade to nothing as `once` reaches 1, so both kinds of fall end
    // in the same pose.
    const float wave = flail ? 25 * std::sin(kTau * c.once * 2) * (1 - c.once) : 0;
    p[B::LeftUpperArm] = {-40 * t + wave, 0, -50 * t};
    p[B::RightUpperArm] = {-40 * t - wave, 0, 50 * t};
    p[B::Head].x = -20 * t;
}

// These are the values Fall ends on with t at 1. Keep the two in step, or a body going from a fall
// to lying will shift.
void Lie(Pose& p, const Clock&) {
    p[B::Hips].x = -88;
    p.hipsOffset = {0, -0.82f, -0.3f};
    p[B::LeftUpperArm] = {-40, 0, -50};
    p[B::RightUpperArm] = {-40, 0, 50};
    p[B::Head].x = -20;
}

// The left shin stays upright (-85 + 85) with its foot in front, while the right thigh and shin
// add up to 100 degrees, which lays that shin back along the ground. An amount of 0 is standing.
void Kneel(Pose& p, float amount) {
    p[B::LeftUpperLeg].x = -85 * amount;
    p[B::LeftLowerLeg].x = 85 * amount;
    p[B::RightUpperLeg].x = 5 * amount;
    p[B::RightLowerLeg].x = 95 * amount;
    p[B::RightFoot].x = 40 * amount;
    p.hipsOffset.y = -0.5f * amount;
}

using Generator = std::function<void(Pose&, const Clock&)>;

// Built on the first call and shared from then on. Entries without captured state depend on the
// Clock alone, so one table can serve any number of rigs.
const std::map<std::string, Generator>& Generators() {
    static const std::map<std::string, Generator> table = {
        {"idle", Idle},
        {"walk", [](Pose& p, const Clock& c) { Gait(p, c, 25, 35, 20, 12, 0.03f); }},
        {"jog",
         [](Pose& p, const Clock& c) {
             Gait(p, c, 35, 55, 30, 60, 0.05f);
             p[B::Spine].x = 6;
         }},
        {"run",
         [](Pose& p, const Clock& c) {
             Gait(p, c, 45, 80, 40, 85, 0.07f);
             p[B::Spine].x = 12;
         }},
        {"sprint",
         [](Pose& p, const Clock& c) {
             Gait(p, c, 55, 100, 55, 90, 0.09f);
             p[B::Spine].x = 18;
         }},
        {"sneak",
         [](Pose& p, const Clock& c) {
             Gait(p, c, 18, 40, 8, 40, 0.02f);
             p[B::Spine].x = 20;
             // Subtracted, not assigned, so the bob from Gait stays: the hips move between 0.12
             // and 0.14 metres below rest.
             p.hipsOffset.y -= 0.12f;
         }},
        {"crouch",
         [](Pose& p, const Clock&) {
             Crouch(p, 1);
             p[B::LeftLowerArm].x = p[B::RightLowerArm].x = -30;
         }},
        {"crouch_walk",
         [](Pose& p, const Clock& c) {
             Crouch(p, 0.8f);
             const float s = c.Sin();
             // Added to the bent thighs from Crouch, which are at -60 for a depth of 0.8, so each
             // swings between -80 and -40.
             p[B::LeftUpperLeg].x += -20 * s;
             p[B::RightUpperLeg].x += 20 * s;
             p[B::LeftLowerArm].x = p[B::RightLowerArm].x = -40;
         }},
        {"aim",
         [](Pose& p, const Clock& c) {
             Idle(p, c);
             ArmsAim(p, 1);
             p[B::LeftUpperLeg].x = -8;
             p[B::RightUpperLeg].x = 6;
         }},
        {"fire",
         [](Pose& p, const Clock& c) {
             Idle(p, c);
             ArmsAim(p, 1);
             // The kick is 1 when the cycle starts and about 0.05 a quarter of the way in, then
             // jumps back to 1 as the phase wraps. The state's length thus sets the rate of the
             // recoils.
             const float kick = std::exp(-12 * c.phase);  // one recoil per cycle
             p[B::RightUpperArm].x -= 8 * kick;
             p[B::Chest].x -= 4 * kick;
             p[B::Head].x -= 3 * kick;
         }},
        {"aim_walk",
         [](Pose& p, const Clock& c) {
             // Arm swing and elbow are passed as 0 because ArmsAim overwrites the arms anyway.
             Gait(p, c, 22, 35, 0, 0, 0.03f);
             ArmsAim(p, 0.9f);
         }},
        {"aim_run",
         [](Pose& p, const Clock& c) {
             Gait(p, c, 40, 75, 0, 0, 0.06f);
             ArmsAim(p, 0.6f);
             p[B::Spine].x = 14;
         }},
        {"fall", [](Pose& p, const Clock& c) { Fall(p, c, false); }},
        {"die", [](Pose& p, const Clock& c) { Fall(p, c, true); }},
        {"lie", Lie},
        {"hands_up",
         [](Pose& p, const Clock& c) {
             Idle(p, c);
             p[B::LeftUpperArm] = {-165, 0, -20};
             p[B::RightUpperArm] = {-165, 0, 20};
             p[B::LeftLowerArm].x = -25;
             p[B::RightLowerArm].x = -25;
             p[B::Head].x = 8;
         }},
        {"sit",
         [](Pose& p, const Clock& c) {
             Idle(p, c);
             Sit(p);
             p[B::LeftLowerArm].x = p[B::RightLowerArm].x = -45;
         }},
        {"drive",
         [](Pose& p, const Clock& c) {
             Sit(p);
             p[B::LeftUpperArm] = {-55, 10, 0};
             p[B::RightUpperArm] = {-55, -10, 0};
             p[B::LeftLowerArm].x = p[B::RightLowerArm].x = -35;
             // Timed by seconds, so the head takes 4 seconds to look both ways whatever the
             // state's length.
             p[B::Head].y = 6 * std::sin(kTau * c.seconds / 4);
         }},
        {"kneel",
         [](Pose& p, const Clock& c) {
             Idle(p, c);
             // `once` lowers the body over the first cycle and then holds it down; "pray" passes 1
             // and is down from its first frame.
             Kneel(p, c.once);
         }},
        {"pray",
         [](Pose& p, const Clock& c) {
             Kneel(p, 1);
             p[B::LeftUpperArm] = {-35, 30, 0};
             p[B::RightUpperArm] = {-35, -30, 0};
             p[B::LeftLowerArm].x = p[B::RightLowerArm].x = -105;
             p[B::Head].x = 25 + 4 * c.Sin();
             p[B::Spine].x = 10 + 5 * c.Sin();
         }},
        {"talk",
         [](Pose& p, const Clock& c) {
             Idle(p, c);
             p[B::RightUpperArm] = {-20, 0, 10};
             p[B::RightLowerArm].x = -65 + 20 * c.Sin();
             // The differing offsets keep the hands and head from moving in step.
             p[B::LeftLowerArm].x = -30 + 10 * c.Sin(0.4f);
             p[B::Head] = {4 * c.Sin(0.1f), 8 * c.Sin(0.3f), 0};
         }},
        {"phone",
         [](Pose& p, const Clock& c) {
             Idle(p, c);
             p[B::RightUpperArm] = {-25, 0, 25};
             p[B::RightLowerArm].x = -145;
             p[B::Head] = {5, 0, 10};
             p[B::LeftLowerArm].x = -20 + 15 * c.Sin();
         }},
        {"wave",
         [](Pose& p, const Clock& c) {
             Idle(p, c);
             p[B::RightUpperArm] = {0, 0, 150};
             p[B::RightLowerArm].z = 30 * c.Sin();
         }},
        {"point",
         [](Pose& p, const Clock& c) {
             Idle(p, c);
             p[B::RightUpperArm] = {-90, 0, 0};
             p[B::Head].y = -5;
         }},
        {"nervous",
         [](Pose& p, const Clock& c) {
             Idle(p, c);
             p[B::Head].y = 40 * c.Sin();
             p[B::Neck].y = 10 * c.Sin();
             p[B::Hips].z = 3 * c.Sin(0.25f);
             p[B::LeftUpperArm] = {-25, 25, 0};
             p[B::RightUpperArm] = {-25, -25, 0};
             p[B::LeftLowerArm].x = p[B::RightLowerArm].x = -80;
         }},
        {"drunk",
         [](Pose& p, const Clock& c) {
             Idle(p, c);
             p[B::Hips].z = 8 * c.Sin();
             p[B::Spine].z = -10 * c.Sin(0.15f);
             p[B::Head] = {15, 0, 14 * c.Sin(0.3f)};
             p[B::LeftUpperArm].z = -12;
             p[B::RightUpperArm].z = 12;
         }},
        {"rub",
         [](Pose& p, const Clock& c) {
             Idle(p, c);
             p[B::LeftUpperArm] = {-30, 30, 0};
             p[B::RightUpperArm] = {-30, -30, 0};
             p[B::LeftLowerArm].x = -90 + 8 * c.Sin();
             // The opposite sign moves the forearms against each other, between -98 and -82
             // degrees.
             p[B::RightLowerArm].x = -90 - 8 * c.Sin();
             p[B::Head].x = 12;
         }},
        {"pick",
         [](Pose& p, const Clock& c) {
             // Half a sine over the phase goes down and comes up again within one cycle, so a
             // looping state repeats without a jump.
             const float bend = std::sin(3.14159f * c.phase);
             p[B::Spine].x = 55 * bend;
             p[B::Chest].x = 20 * bend;
             Crouch(p, 0.4f * bend);
             p[B::Spine].x += 55 * bend;
             p[B::RightUpperArm].x = -50 * bend;
         }},
        {"typing",
         [](Pose& p, const Clock& c) {
             Idle(p, c);
             p[B::Spine].x = 15;
             p[B::LeftUpperArm] = {-40, 15, 0};
             p[B::RightUpperArm] = {-40, -15, 0};
             p[B::LeftLowerArm].x = -50 + 4 * c.Sin();
             p[B::RightLowerArm].x = -50 - 4 * c.Sin(0.3f);
             p[B::Head].x = 20;
         }},
        {"climb",
         [](Pose& p, const Clock& c) {
             // Opposite limbs work together: with s at 1 the right arm reaches straight up at -180
             // while the left thigh lifts to -55.
             const float s = c.Sin();
             p[B::LeftUpperArm] = {-160 + 20 * s, 0, -5};
             p[B::RightUpperArm] = {-160 - 20 * s, 0, 5};
             p[B::LeftLowerArm].x = -30 - 20 * s;
             p[B::RightLowerArm].x = -30 + 20 * s;
             p[B::LeftUpperLeg].x = -30 - 25 * s;
             p[B::RightUpperLeg].x = -30 + 25 * s;
             p[B::LeftLowerLeg].x = 50 + 20 * s;
             p[B::RightLowerLeg].x = 50 - 20 * s;
         }},
        {"shake_hands",
         [](Pose& p, const Clock& c) {
             Idle(p, c);
             p[B::RightUpperArm] = {-40, 0, 0};
             p[B::RightLowerArm].x = -35 + 10 * c.Sin();
             p[B::Spine].x = 6;
         }},
        {"bark",
         [](Pose& p, const Clock& c) {
             Idle(p, c);
             p[B::Spine].x = 25;
             // The clamp moves the head in the first half of the cycle only, from -15 to -27 and
             // back; it rests for the other half.
             p[B::Head].x = -15 - 12 * std::max(0.0f, c.Sin());
             p[B::LeftUpperArm].x = p[B::RightUpperArm].x = -25;
         }},
        {"victim",
         [](Pose& p, const Clock& c) {
             Idle(p, c);
             p[B::LeftUpperArm] = {25, -20, 10};
             p[B::RightUpperArm] = {25, 20, -10};
             p[B::LeftLowerArm].x = p[B::RightLowerArm].x = -50;
             p[B::Head].x = 30;
             p[B::Spine].x = 12 + 2 * c.Sin();
             p[B::LeftLowerLeg].x = p[B::RightLowerLeg].x = 12;
             p.hipsOffset.y = -0.04f;
         }},
    };
    return table;
}

}  // namespace

// Tells whether the name itself is in the table. Evaluate accepts any name, so this is the way to
// notice a misspelt one.
bool PoseLibrary::Has(const std::string& name) {
    return Generators().count(name) != 0;
}

// The names come out in alphabetical order, the order of the map's keys.
std::vector<std::string> PoseLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, gen] : Generators()) names.push_back(name);
    return names;
}

Pose PoseLibrary::Evaluate(const std::string& name, double seconds, float cycleSeconds) {
    const auto& table = Generators();
    auto it = table.find(name);
    // The "idle" entry must stay in the table: the result of this second lookup is used without a
    // check.
    if (it == table.end()) it = table.find("idle");
    // A cycle of zero or less counts as one second, which keeps the division below valid.
    const double cycle = cycleSeconds > 0 ? cycleSeconds : 1.0;
    // Kept in double until the whole turns are removed, so the phase stays smooth in a state that
    // has run for a long time. A negative time counts as the start.
    const double turns = std::max(0.0, seconds) / cycle;
    Clock clock{static_cast<float>(turns - std::floor(turns)),
                static_cast<float>(std::min(turns, 1.0)), static_cast<float>(seconds)};
    Pose pose;
    it->second(pose, clock);
    return pose;
}

}  // namespace engine
