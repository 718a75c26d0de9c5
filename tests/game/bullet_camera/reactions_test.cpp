// The mission reaction the round starts on arrival, by mission and shot kind: which paths start
// and who is set running (or nervous, or rubbing), with every other person still frozen.
#include "bullet_world.h"

#include "engine/anim/tween.h"
#include "shooting/bullet_camera/bullet_follow_action.h"
#include "shooting/rifle/gun.h"

namespace bullet_camera_test {
namespace {

// Sets how many people are built and how far the checks index into each case's strings, so both
// strings need seven characters. Raising it means lengthening each row of the table.
constexpr int kPeople = 7;

// One row of the table. The mission is a zero-based index, and limo and bike say whether the
// driver appears and whether the bike's rotation starts; both default to false because few rows
// need them.
struct ReactionCase {
    int levelNum;
    int var1;
    // Per path: '1' started. Per person: 'R' Run, 'N' Nervous, 'U' Rub, '-' still frozen.
    const char* paths;
    const char* people;
    bool limo = false;
    bool bike = false;
};

// GoogleTest finds this operator through the type's namespace and prints its text for a failing
// row, instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const ReactionCase& c) {
    return os << "mission index " << c.levelNum << " Var1 " << c.var1;
}

class ReactionTable : public BulletWorld, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(ReactionTable, TheArrivalStartsTheMissionsReaction) {
    const ReactionCase& c = GetParam();
    Build(c.levelNum, kPeople);
    engine::GameObject* limo = engine::GameObject::Create("Limo Car");
    // The driver starts hidden and the bike's tween disabled in each row, so rows that expect
    // neither also check that the reaction leaves them alone.
    engine::GameObject* inside = engine::GameObject::Create("Driver");
    inside->transform()->SetParent(limo->transform());
    inside->SetActive(false);
    engine::GameObject* bike = engine::GameObject::Create("SportBike");
    bike->AddComponent<engine::TweenRotation>()->SetEnabled(false);
    game::Gun::Var1 = c.var1;

    Fire({0, 0, 0.4f});
    // From 0.4 units away the first frame registers the arrival and the second runs the delayed
    // reaction.
    Frames(2);
    for (int i = 0; i < kPeople; ++i) {
        EXPECT_EQ(Path(i)->activeSelf(), c.paths[i] == '1') << "path " << i;
        const char want = c.people[i];
        // A person marked '-' must have the animator off as well as no state running, while any
        // letter needs the animator on and that one state alone. Paths and people are checked
        // separately: mission index 4 starts paths 1 to 6, yet only person 1 runs.
        EXPECT_EQ(AnimatorOn(i), want != '-') << "person " << i;
        EXPECT_EQ(Running(i, "Run"), want == 'R') << "person " << i;
        EXPECT_EQ(Running(i, "Nervous"), want == 'N') << "person " << i;
        EXPECT_EQ(Running(i, "Rub"), want == 'U') << "person " << i;
    }
    EXPECT_EQ(inside->activeSelf(), c.limo);
    EXPECT_FALSE(
        bike->GetComponent<engine::TweenRotation>()->enabled());  // the bike waits half a second
    Seconds(0.5);
    EXPECT_EQ(bike->GetComponent<engine::TweenRotation>()->enabled(), c.bike);
}

constexpr int T = game::Gun::kTargetHit;
constexpr int L = game::Gun::kLastCriminalHit;

// Rows with the same index and a different shot kind show that the kind matters: index 3 starts
// six paths on T and none on L. In the T row for index 17 all seven paths start, person 3 rubs,
// and persons 0 and 6 stay frozen.
INSTANTIATE_TEST_SUITE_P(
    ByMission, ReactionTable,
    ::testing::Values(
        ReactionCase{0, T, "0100000", "-R-----"}, ReactionCase{0, L, "0000000", "-------"},
        ReactionCase{1, T, "0000000", "-------"}, ReactionCase{2, L, "0111111", "-RRRRRR"},
        ReactionCase{3, T, "0111111", "-RRRRRR"}, ReactionCase{3, L, "0000000", "-------"},
        ReactionCase{4, T, "0111111", "-R-----"}, ReactionCase{5, T, "0111111", "-RRRRRR"},
        ReactionCase{6, T, "0111111", "RRRRRRR"}, ReactionCase{7, T, "0111111", "-RRRRRR"},
        ReactionCase{8, T, "0000000", "-------"}, ReactionCase{9, T, "0100000", "-R-----"},
        ReactionCase{10, T, "1111110", "RRRR---", true}, ReactionCase{11, T, "1111111", "RRRRRRR"},
        ReactionCase{12, T, "0000000", "-------"}, ReactionCase{13, T, "0111111", "-RRRRRR"},
        ReactionCase{14, T, "0111111", "-RRRRRR"}, ReactionCase{15, T, "0110000", "-RRNN--"},
        ReactionCase{16, T, "0000000", "-------"}, ReactionCase{17, T, "1111111", "-RRURR-"},
        ReactionCase{18, T, "0111111", "-RRURR-"},
        ReactionCase{19, T, "1111000", "RRUR---", false, true},
        ReactionCase{19, L, "0000000", "-------"}, ReactionCase{20, T, "0000000", "-------"},
        ReactionCase{21, T, "0111111", "-RRUR--"}, ReactionCase{22, T, "0111111", "-RRRRRR"},
        ReactionCase{23, T, "0000000", "-------"}, ReactionCase{25, T, "0000000", "-------"},
        ReactionCase{28, T, "0000000", "-------"}, ReactionCase{31, L, "0111111", "RRRRRRR"},
        ReactionCase{32, T, "0111111", "RRRRRRR"}, ReactionCase{33, L, "0000000", "-------"},
        ReactionCase{34, L, "0111111", "RRRRRRR"}, ReactionCase{36, T, "0000000", "-------"}));

// Looks the methods up by name in the reflected type, so renaming or unregistering one fails here.
// The numbers line up with mission index plus one: index 9 reacts and DoThis10 exists, while index
// 8 does not and DoThis9 is absent. A method alone does not promise a reaction to every shot kind,
// as the T row for index 12 starts nothing although DoThis13 exists.
TEST(ReactionMethods, OnlyMissionsWithAReactionHaveAMethodToCall) {
    const engine::TypeInfo& type = game::bullet_follow_action::StaticType();
    for (int n : {1, 2, 3, 8, 10, 11, 13, 17, 20, 24, 25, 26, 32, 33, 35})
        EXPECT_NE(type.FindMethod("DoThis" + std::to_string(n)), nullptr) << n;
    for (int n : {9, 27, 28, 29, 30, 31, 34, 36, 37})
        EXPECT_EQ(type.FindMethod("DoThis" + std::to_string(n)), nullptr) << n;
}

}  // namespace
}  // namespace bullet_camera_test
