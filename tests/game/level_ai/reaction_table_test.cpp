// The reaction of each mission to a shot that gives the position away, and the banner it shows.
#include "level_ai_world.h"

#include "engine/anim/animator.h"
#include "engine/motion/spline_follower.h"
#include "engine/runtime/game_object.h"
#include "engine/ui/text.h"
#include "shooting/rifle/gun.h"

#include <functional>
#include <set>

namespace level_ai_test {
namespace {

using Set = std::set<int>;
using game::Gun;

// The sets hold indexes from 0 to 2, used both for people and for the paths they ride. pathsBefore
// becomes the world's activePaths, and the other four sets are what must hold shortly after the
// miss.
struct ReactionCase {
    int levelNum;
    Set pathsBefore;  // paths running when the miss happens
    Set pathsAfter;
    Set run;
    Set nervous;
    // Defaulted so that a row may leave it out; the row for mission 13 is the one that fills it.
    Set laptopClose = {};
};

class ReactionTable : public LevelAIWorld, public ::testing::WithParamInterface<ReactionCase> {};

// Collects the indexes below n for which the predicate holds. Comparing whole sets makes a test
// fail for a person who reacts without being expected to, as well as for one who fails to react.
Set Where(int n, const std::function<bool(int)>& holds) {
    Set out;
    for (int i = 0; i < n; ++i)
        if (holds(i)) out.insert(i);
    return out;
}

// Builds the mission with its starting paths, misses once and compares the state a tenth of a
// second later. Reactions that come after a longer wait are outside this window: in mission 13
// person 0 is expected here with the laptop closing and not yet running, and the Hacker test
// follows him further.
TEST_P(ReactionTable, PathsAndPeopleReactAsTheMissionSays) {
    const ReactionCase& c = GetParam();
    // The two iterators pick the vector's range constructor, which copies the set into the list of
    // paths. User 1 keeps the new player's case out of this table.
    Build(c.levelNum, 1,
          {.people = 3, .activePaths = {c.pathsBefore.begin(), c.pathsBefore.end()}});
    Miss();
    Seconds(0.1);
    EXPECT_EQ(Where(3, [&](int i) { return PathActive(i); }), c.pathsAfter);
    EXPECT_EQ(Where(3, [&](int i) { return Param(i, "Run"); }), c.run);
    EXPECT_EQ(Where(3, [&](int i) { return Param(i, "Nervous"); }), c.nervous);
    EXPECT_EQ(Where(3, [&](int i) { return Param(i, "Laptop Close"); }), c.laptopClose);
}

// These match the three people the test builds. A change to that number needs new sets here and a
// new count in the Where calls.
const Set kAll = {0, 1, 2};
const Set kNone = {};
const Set kOnlyFirst = {0};
const Set kRest = {1, 2};

// Running and riding a path are separate results, so rows may differ between them. In mission 17
// all three paths start but only 1 and 2 run, while in mission 21 all three run and path 0 stays
// stopped. The test name is made from the mission number alone, and names must be unique, so a
// mission can have one row here.
INSTANTIATE_TEST_SUITE_P(
    ByMission, ReactionTable,
    ::testing::Values(
        // The first three missions only startle the target (Level1..3 are tested on their own).
        ReactionCase{0, kOnlyFirst, kOnlyFirst, kNone, kNone},
        ReactionCase{2, kOnlyFirst, kOnlyFirst, kNone, kNone},
        // Everybody flees.
        ReactionCase{3, kOnlyFirst, kAll, kAll, kNone},
        ReactionCase{7, kOnlyFirst, kAll, kAll, kNone},
        ReactionCase{9, kOnlyFirst, kAll, kAll, kNone},
        ReactionCase{11, kOnlyFirst, kAll, kAll, kNone}, ReactionCase{14, kNone, kAll, kAll, kNone},
        ReactionCase{15, kNone, kAll, kAll, kNone}, ReactionCase{19, kNone, kAll, kAll, kNone},
        ReactionCase{22, kNone, kAll, kAll, kNone}, ReactionCase{31, kNone, kAll, kAll, kNone},
        ReactionCase{32, kNone, kAll, kAll, kNone},
        // The target freezes nervously.
        ReactionCase{6, kOnlyFirst, kNone, kNone, kOnlyFirst},
        // The hacker shuts his laptop while the others run.
        ReactionCase{13, kNone, kRest, kRest, kNone, kOnlyFirst},
        // The target turns nervous while the others run.
        ReactionCase{17, kNone, kAll, kRest, kOnlyFirst},
        ReactionCase{18, kOnlyFirst, kRest, kRest, kOnlyFirst},
        ReactionCase{21, kNone, kRest, kAll, kNone},
        // Banner only, or nothing at all.
        ReactionCase{10, kOnlyFirst, kOnlyFirst, kNone, kNone},
        ReactionCase{16, kOnlyFirst, kOnlyFirst, kNone, kNone},
        ReactionCase{20, kOnlyFirst, kOnlyFirst, kNone, kNone},
        ReactionCase{23, kOnlyFirst, kOnlyFirst, kNone, kNone},
        ReactionCase{26, kOnlyFirst, kOnlyFirst, kNone, kNone},
        ReactionCase{29, kOnlyFirst, kOnlyFirst, kNone, kNone},
        ReactionCase{30, kOnlyFirst, kOnlyFirst, kNone, kNone},
        ReactionCase{33, kOnlyFirst, kOnlyFirst, kNone, kNone},
        ReactionCase{36, kOnlyFirst, kOnlyFirst, kNone, kNone}),
    [](const auto& info) { return "Mission" + std::to_string(info.param.levelNum); });

// When text is null the row expects no banner, and red is not looked at.
struct BannerCase {
    int levelNum;
    int user;
    const char* text;  // null: no banner
    bool red;
};

class BannerTable : public LevelAIWorld, public ::testing::WithParamInterface<BannerCase> {};

// The two waits bracket the half second: the banner must still be hidden after 0.45 s and have its
// final state after 0.55 s. A row without a banner passes the first check too, so it is the second
// one that tells the rows apart.
TEST_P(BannerTable, ShowsHalfASecondAfterTheFirstMissWithTheMissionsText) {
    const BannerCase& c = GetParam();
    Build(c.levelNum, c.user);
    Miss();
    Seconds(0.45);
    EXPECT_FALSE(banner->activeSelf());
    Seconds(0.1);
    EXPECT_EQ(banner->activeSelf(), c.text != nullptr);
    // Stops here because a null text cannot be compared with a std::string, and a hidden banner
    // has no colour to check.
    if (!c.text) return;
    EXPECT_EQ(BannerText(), c.text);
    EXPECT_EQ(BannerRed(), c.red);
}

// The name needs the user as well as the mission, since missions 0 and 4 appear once for user 0
// and once for user 1.
INSTANTIATE_TEST_SUITE_P(
    ByMission, BannerTable,
    ::testing::Values(
        BannerCase{0, 0, "你能做到的，再试一次", false}, BannerCase{0, 1, "scene text", false},
        BannerCase{1, 0, nullptr, false}, BannerCase{2, 0, "你能做到的，再试一次", false},
        BannerCase{3, 1, "scene text", false}, BannerCase{4, 1, "你被发现了", true},
        // A new player's encouragement replaces the reaction's text, in its colour.
        BannerCase{4, 0, "你能做到的，再试一次", true}, BannerCase{5, 1, "女士被杀了", true},
        BannerCase{8, 1, "你被发现了", true}, BannerCase{10, 1, "目标发现你了！", true},
        BannerCase{11, 1, "目标发现你了！", true}, BannerCase{16, 1, "目标正在离开", true},
        BannerCase{17, 1, "目标发现你了！", true}, BannerCase{18, 1, "目标发现你了！", true},
        BannerCase{19, 1, "目标正在离开", true}, BannerCase{21, 1, "目标发现你了！", true},
        BannerCase{23, 1, "目标发现你了！", true}, BannerCase{26, 1, "目标发现你了！", true},
        BannerCase{27, 1, "你被发现了", true}, BannerCase{28, 1, "目标发现你了！", true},
        BannerCase{29, 1, "目标发现你了！", true}, BannerCase{30, 1, "scene text", false},
        BannerCase{36, 1, "scene text", false}),
    [](const auto& info) {
        return "Mission" + std::to_string(info.param.levelNum) + "User" +
               std::to_string(info.param.user);
    });

// The return to Idle between the misses matters: without it the second Flinch could be the first
// one still playing. Person 1 must be Idle at the end, which shows that the reaction is aimed at
// person 0.
TEST_F(LevelAIWorld, EveryMissInTheFirstMissionsStartlesTheTargetAgain) {
    Build(0);
    for (int miss = 0; miss < 2; ++miss) {
        Miss();
        Frames(2);
        EXPECT_TRUE(AnimatorOf(0)->GetCurrentAnimatorStateInfo(0).IsName("Flinch"))
            << "miss " << miss;
        Seconds(0.5);
        EXPECT_TRUE(AnimatorOf(0)->GetCurrentAnimatorStateInfo(0).IsName("Idle"))
            << "miss " << miss;
    }
    EXPECT_TRUE(AnimatorOf(1)->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// The animators are switched off after the build and before the miss, so finding them on
// afterwards can be credited to the reaction. Mission 11 is used because all three people flee in
// it.
TEST_F(LevelAIWorld, CrowdRunsWithTheirControllersSwitchedBackOn) {
    Build(11);
    for (int i = 0; i < 3; ++i) AnimatorOf(i)->SetEnabled(false);
    Miss();
    Seconds(0.1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(AnimatorOf(i)->enabled()) << i;
}

// The follower on path 1 is checked as well, so that setting the speed of all paths alike would
// fail.
TEST_F(LevelAIWorld, TheMafiaManHurriesToTheCar) {
    Build(10);
    Miss();
    Seconds(0.1);
    EXPECT_EQ(Follower(0)->followSpeed, 15);
    EXPECT_EQ(Follower(1)->followSpeed, 2);
}

// var1 is the value put into Gun::Var1 while the reaction is still waiting, and flees says whether
// path 0 must then start.
struct HackerCase {
    const char* name;
    int var1;
    bool flees;
};

class Hacker : public LevelAIWorld, public ::testing::WithParamInterface<HackerCase> {};

// The two waits place the change between 1.4 s and 1.6 s after the miss. Before it the laptop is
// still there and person 0 stands; after it the laptop is gone, the phone is out and he has Run
// set.
TEST_P(Hacker, PocketsThePhoneAfterTheLaptopAndFleesUnlessHit) {
    const HackerCase& c = GetParam();
    // No path is active at the start, so an active path 0 at the end must come from the reaction.
    Build(13, 1, {.people = 3, .activePaths = {}});
    engine::GameObject* laptop = Child(level, "Laptop");
    engine::GameObject* hand = Child(level, "Hacker Hand");
    engine::GameObject* phone = Child(hand, "Phone", false);
    Miss();
    Seconds(1.4);
    EXPECT_TRUE(laptop->activeSelf());
    EXPECT_FALSE(Param(0, "Run"));
    // Set after the miss and before the wait ends, so the test passes only if the reaction reads
    // the value late and not at the moment of the miss.
    Gun::Var1 = c.var1;
    Seconds(0.2);
    EXPECT_FALSE(laptop->activeSelf());
    EXPECT_TRUE(phone->activeSelf());
    EXPECT_TRUE(Param(0, "Run"));
    // Run is expected in both cases, so the path is what separates a man who gets away from one
    // who was hit.
    EXPECT_EQ(PathActive(0), c.flees);
}

INSTANTIATE_TEST_SUITE_P(Cases, Hacker,
                         ::testing::Values(HackerCase{"NoShot", game::Gun::kNoShot, true},
                                           HackerCase{"TargetHit", game::Gun::kTargetHit, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The mission index is 27 but the object is named with 28, because the name counts from one. The
// probe must be in place before the miss, and its count must be exactly 1, so a call repeated on
// later frames would fail.
TEST_F(LevelAIWorld, ThePolicemanMissionHandsTheReactionToItsOwnScript) {
    Build(27);
    engine::GameObject* levelObject = Child(nullptr, "Level_28(Clone)");
    auto* own = Child(levelObject, "script_obj")->AddComponent<DoAnimationProbe>();
    Miss();
    Seconds(0.1);
    EXPECT_EQ(own->calls, 1);
}

// Sends the message by name without a miss or any frames, so the effect on person 0 has to be
// immediate.
TEST_F(LevelAIWorld, ASceneBoundCallFellsTheFirstPerson) {
    Build(30);
    script->SendMessage("NewFun1");
    EXPECT_TRUE(Param(0, "Die"));
    EXPECT_TRUE(Wounded(0));
}

}  // namespace
}  // namespace level_ai_test
