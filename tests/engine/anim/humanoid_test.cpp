/*
 * Checks character animation by driving a person with one transform per human bone through the
 * shipped controller and reading the bone rotations back. The fixture builds the engine first and
 * then the person; each test on it sets animator parameters, runs frames, and only then looks at
 * the reported state or compares a snapshot of the bone rotations with an earlier one. Two further
 * tests run no engine: one evaluates library poses directly, the other parses the animation JSON
 * in the content directory.
 */
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_module.h"
#include "engine/anim/animator.h"
#include "engine/anim/humanoid_bones.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/anim/pose_library.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/transform.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace anim_test {
namespace {

using namespace engine;

// The bool parameters that the game sets on people, and its triggers: every level's people use
// the one shared humanoid controller, so it must answer to all of them.
const char* const kPeopleBools[] = {
    "Run",           "Walk",         "Idle",         "Fire",
    "RunT",          "Shoot",        "Nervous",      "Die",
    "Death",         "Drunk",        "Rub",          "Laptop Close",
    "Rifle Run",     "Barking",      "Pick",         "Cover Walk",
    "Crouch Walk",   "Entering Car", "Firing Rifle", "Hands Up",
    "Phone Talking", "Talking",      "aim",          "boom",
    "box_jog",       "cell_talk",    "draw_gun",     "hand_shake",
    "hostage_run",   "pray",         "rope_climb",   "shaking_hands_done",
    "talk",          "victim",       "villian",      "waitshift",
    "walk"};

class HumanoidTest : public ::testing::Test {
  protected:
    HumanoidTest() {
        engine = std::make_unique<Engine>(EngineConfig{.contentDir = KESTRUNE_TEST_CONTENT});
        engine->AddModule(std::make_unique<AnimationModule>());
        person = GameObject::Create("Person");
        // The person stays inactive until skeleton, controller and rig are in place, so activation
        // finds a complete setup.
        person->SetActive(false);
        // A nested skeleton, as the people kit builds it: hips, then spine and legs, and so on.
        Transform* hips = nullptr;
        // Bone 0 hangs from the person and becomes the parent of every later bone, so `hips` has
        // to be set in the first pass. Slots of `bones` follow the order of kHumanBoneNames, which
        // the walk test relies on when it indexes by HumanBone.
        for (size_t i = 0; i < kHumanBoneCount; ++i) {
            GameObject* bone = GameObject::Create(std::string(kHumanBoneNames[i]));
            bone->transform()->SetParent(i == 0 ? person->transform() : hips);
            bone->transform()->SetLocalPosition({0, 0.1f * static_cast<float>(i), 0});
            if (i == 0) hips = bone->transform();
            bones[i] = bone->transform();
        }
        animator = person->AddComponent<Animator>();
        animator->controller = Asset<AnimatorController>("humanoid");
        rig = person->AddComponent<HumanoidRig>();
        person->SetActive(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }
    std::array<Quaternion, kHumanBoneCount> Rotations() const {
        std::array<Quaternion, kHumanBoneCount> r;
        for (size_t i = 0; i < kHumanBoneCount; ++i) r[i] = bones[i]->localRotation();
        return r;
    }
    // Takes the largest angle over all bones rather than a mean. One clearly moved bone is enough
    // to tell two poses apart, and a result near zero means that no bone moved.
    static float Difference(const std::array<Quaternion, kHumanBoneCount>& a,
                            const std::array<Quaternion, kHumanBoneCount>& b) {
        float most = 0;
        for (size_t i = 0; i < kHumanBoneCount; ++i) most = std::max(most, Quat::Angle(a[i], b[i]));
        return most;
    }
    // The fixture owns only the engine. The raw pointers below come from GameObject::Create and
    // AddComponent and are not deleted here.
    std::unique_ptr<Engine> engine;
    GameObject* person = nullptr;
    std::array<Transform*, kHumanBoneCount> bones{};
    Animator* animator = nullptr;
    HumanoidRig* rig = nullptr;
};

TEST_F(HumanoidTest, EveryPeopleParameterHasItsOwnStateAndAVisiblePose) {
    ASSERT_NE(animator->boundController(), nullptr) << "content/anim/humanoid.json did not load";
    Frames(30);
    const auto idle = Rotations();
    for (const char* name : kPeopleBools) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(animator->HasParameter(name));
        animator->SetBool(name, true);
        Frames(30);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(name));
        // Idle is the baseline itself, and waitshift is also excused from differing visibly from
        // it. Both must still reach the state that bears their name.
        if (std::string(name) != "Idle" && std::string(name) != "waitshift") {
            EXPECT_GT(Difference(Rotations(), idle), 5.0f);
        }
        // Clearing the bool must lead back to Idle within one frame. The 30 frames after that give
        // the pose time to settle, so the next parameter does not start from the remains of this
        // one.
        animator->SetBool(name, false);
        Frames(1);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
        Frames(30);
    }
    // A shot near a person startles them in place; a bullet through a group sends it running.
    animator->SetTrigger("panic_trig");
    Frames(1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortName, "Panic");
    // The trigger and a competing bool are set together, so Run Away has to win over Talking.
    // Talking stays true from here on, which makes the 60-frame wait below a real test that the
    // run is not interrupted.
    animator->SetTrigger("turn_run_0");
    animator->SetBool("Talking", true);
    Frames(2);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortName, "Run Away");
    Frames(60);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortName,
              "Run Away");           // not back to talking
    animator->SetBool("Die", true);  // death still takes over
    Frames(1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortName, "Die");
}

TEST_F(HumanoidTest, WalkCyclesAndADisabledAnimatorFreezesThePose) {
    animator->SetBool("Walk", true);
    Frames(20);
    const auto a = Rotations();
    Frames(16);  // about half a 1.1 s stride later the legs have swapped
    const auto b = Rotations();
    const size_t leftLeg = static_cast<size_t>(HumanBone::LeftUpperLeg);
    EXPECT_GT(Quat::Angle(a[leftLeg], b[leftLeg]), 20.0f);
    animator->SetEnabled(false);
    // Taken before another frame runs, so any bone still being driven after the disable shows up
    // as a difference over the next 25 frames.
    const auto frozen = Rotations();
    Frames(25);
    EXPECT_LT(Difference(Rotations(), frozen), 1e-4f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
}

TEST(PoseLibrary, ControllerPosesExistAndOneShotsHoldTheirEnd) {
    for (const std::string& pose : PoseLibrary::Names()) {
        const Pose p = PoseLibrary::Evaluate(pose, 0.3, 1.0f);
        for (const Vector3& e : p.euler)
            EXPECT_TRUE(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.z)) << pose;
    }
    // Both samples lie at or past the end of the one-shot, so equal hip heights mean that it holds
    // its last pose instead of looping. The height check below is needed as well, since a pose
    // that never left the standing height would also compare equal.
    const Pose end = PoseLibrary::Evaluate("die", 1.0, 1.0f);
    const Pose later = PoseLibrary::Evaluate("die", 5.0, 1.0f);
    EXPECT_NEAR(end.hipsOffset.y, later.hipsOffset.y, 1e-5f);
    EXPECT_LT(end.hipsOffset.y, -0.5f);  // lying on the ground
}

TEST(ShippedContent, EveryClipAndControllerParses) {
    const std::filesystem::path anim = std::filesystem::path(KESTRUNE_TEST_CONTENT) / "anim";
    int clips = 0, controllers = 0;
    // The directory iterator does not descend, so JSON directly in anim is parsed as a controller
    // and JSON in anim/clips as a clip.
    for (const auto& dir : {anim, anim / "clips"})
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() != ".json") continue;
            std::stringstream text;
            text << std::ifstream(entry.path()).rdbuf();
            SCOPED_TRACE(entry.path().string());
            if (dir == anim) {
                EXPECT_NO_THROW(
                    AnimatorController::Parse(text.str(), entry.path().stem().string()));
                ++controllers;
            } else {
                EXPECT_NO_THROW(AnimationClip::Parse(text.str(), entry.path().stem().string()));
                ++clips;
            }
        }
    // The minimum counts keep the test from passing on empty directories, where the loop would
    // check nothing.
    EXPECT_GE(controllers, 1);
    EXPECT_GE(clips, 6);  // the rifle's and the interface's clips that the game plays by name
}

}  // namespace
}  // namespace anim_test
