/*
 * Steps an Animator through a small JSON controller frame by frame and checks which state it is in
 * after each change of a parameter. Parameters set between frames take effect in the next frame,
 * which makes one transition, the first in file order whose conditions hold. Play and deactivation
 * act at once, so the tests read the state after them without running a frame. The remaining tests
 * cover name lookup, parsing errors and a controller that cannot be found.
 */
#include "anim_world.h"

#include "engine/anim/animator.h"
#include "engine/platform/log.h"

#include <gtest/gtest.h>

namespace anim_test {
namespace {

using namespace engine;

// The order of the transitions is their priority: Die, then Startle, Run and Walk. The notFrom
// lists protect two states: a dead person cannot be startled, and Run and Walk cannot cut a
// startle short, which leaves by its exit time alone.
constexpr const char* kController = R"({
  "parameters": { "bools": ["Walk", "Run", "Die"], "triggers": ["startle"] },
  "states": [ { "name": "Idle", "length": 2 }, { "name": "Walk", "length": 1 }, { "name": "Run", "length": 0.5 },
              { "name": "Die", "length": 1, "loop": false }, { "name": "Startle", "length": 0.5, "loop": false } ],
  "transitions": [
    { "from": "any", "to": "Die", "when": ["Die"] },
    { "from": "any", "to": "Startle", "when": ["startle"], "notFrom": ["Die"] },
    { "from": "any", "to": "Run", "when": ["Run"], "notFrom": ["Startle"] },
    { "from": "any", "to": "Walk", "when": ["Walk"], "notFrom": ["Startle"] },
    { "from": "Walk", "to": "Idle", "when": ["!Walk"] },
    { "from": "Run", "to": "Idle", "when": ["!Run"] },
    { "from": "Startle", "to": "Idle", "exitTime": 1 } ] })";

class AnimatorTest : public AnimWorld {
  protected:
    AnimatorTest() {
        // The file is written before the animator is pointed at it by name.
        Write("anim/person.json", kController);
        person = GameObject::Create("Person");
        animator = person->AddComponent<Animator>();
        animator->controller = Asset<AnimatorController>("person");
    }
    // Gives an empty string when the animator has no usable controller, which the last test relies
    // on.
    std::string State() { return animator->GetCurrentAnimatorStateInfo(0).shortName; }
    GameObject* person = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TransitionsFollowTheirBoolsWithTheFirstTrueOneWinning) {
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    animator->SetBool("Walk", true);
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Walk"));
    // A dotted name matches only with the right layer in front, not by its last part alone.
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName("Other Layer.Walk"));
    // The frame that entered Walk adds no time to it, so 30 more give exactly 30 / 60 = 0.5.
    Frames(30);  // half of the 1 s cycle
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    Frames(45);  // loops count in the integer part
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f, 1e-4f);

    animator->SetBool("Run",
                      true);  // earlier in the file: wins over Walk, and holds without flicker
    // Both bools are set, and both transitions start from any state. Several frames are checked
    // because a switch back to Walk would show only in a later one.
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        EXPECT_EQ(State(), "Run");
    }
    animator->SetBool("Run", false);  // Walk is still set: straight back to it
    Frames(1);
    EXPECT_EQ(State(), "Walk");
    animator->SetBool("Walk", false);
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FALSE(animator->GetBool("Walk"));
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionConsumesIt) {
    animator->SetBool("Die", true);
    Frames(1);
    animator->SetTrigger("startle");  // a dead body does not startle; the trigger stays set
    Frames(10);
    EXPECT_EQ(State(), "Die");
    animator->SetBool("Die", false);
    animator->SetBool("Walk", true);
    Frames(1);
    EXPECT_EQ(State(), "Walk");  // the startle does not leave Die; Walk does
    Frames(1);
    EXPECT_EQ(State(), "Startle");  // consumed here
    // Startle is 0.5 s long, which is 30 frames after the one that entered it, so at 29 it must
    // still be playing.
    Frames(29);                     // the startle is not cut short by Walk ...
    EXPECT_EQ(State(), "Startle");
    Frames(1);  // ... its exit time (0.5 s) passes: Idle, then Walk the next frame
    EXPECT_EQ(State(), "Idle");
    Frames(1);
    EXPECT_EQ(State(), "Walk");
    Frames(5);
    EXPECT_EQ(State(), "Walk");  // consumed: no second startle
    // Set and reset with no frame in between, so no transition ever sees the trigger.
    animator->SetTrigger("startle");
    animator->ResetTrigger("startle");
    Frames(2);
    EXPECT_EQ(State(), "Walk");
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsStateAndStoresParameters) {
    animator->SetBool("Walk", true);
    Frames(10);
    // Kept to show that the clock stands still while the animator is disabled, not just that the
    // state's name stays the same.
    const float held = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    animator->SetEnabled(false);
    animator->SetBool("Run", true);
    Frames(20);
    EXPECT_EQ(State(), "Walk");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, held);
    EXPECT_TRUE(animator->GetBool("Run"));
    animator->SetEnabled(true);
    // Run was set while the animator was off. It is stored and acted on in the first frame after
    // enabling, where it wins over Walk, which is also still set.
    Frames(1);
    EXPECT_EQ(State(), "Run");

    // Deactivating the object puts it back in its default state; the parameters stay.
    person->SetActive(false);
    person->SetActive(true);
    // Read before any frame runs, so the reset has to come from the deactivation itself. One frame
    // later the bools that were kept lead back to Run.
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    Frames(1);
    EXPECT_EQ(State(), "Run");
}

TEST_F(AnimatorTest, PlayJumpsAndUnknownNamesOnlyLog) {
    Frames(1);
    animator->Play("Base Layer.Die");
    EXPECT_EQ(State(), "Die");
    // Capturing starts after the valid Play, so the three messages belong to the three mistaken
    // calls that follow. None of them changes the state.
    log::Capture capture;
    animator->SetBool("Sprint", true);
    animator->SetTrigger("Walk");  // a bool, not a trigger
    animator->Play("Fly");
    EXPECT_EQ(capture.Count(log::Level::Debug), 3u);
    EXPECT_EQ(State(), "Die");
    EXPECT_FALSE(animator->GetBool("Sprint"));
}

TEST_F(AnimatorTest, StatesAnswerToTheirNameAndTheLayersDottedOne) {
    const engine::AnimatorController* controller = animator->boundController();
    ASSERT_NE(controller, nullptr);
    const int die = controller->FindState("Die");
    // Checked first because -1 means not found: without this, two failed lookups would compare as
    // equal below.
    ASSERT_GE(die, 0);
    EXPECT_EQ(controller->FindState("Base Layer.Die"), die);
    // Each name is a near miss: an empty state name, a missing or replaced dot, a shortened name,
    // another layer, or a stray character at either end.
    for (const char* miss : {"Base Layer.", "Base LayerDie", "Base Layer Die", "Base Layer.Di", "Other Layer.Die",
                             "Base Layer.Die.", ".Die", "Die "})
        EXPECT_EQ(controller->FindState(miss), -1) << miss;
}

TEST(AnimatorControllerFile, BrokenControllersAreRejectedWithAReason) {
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"states": []})", "non-empty \"states\""},
        {R"({"states": [{"name": "A", "length": 0}]})", "positive length"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "declared twice"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "unknown state 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "any", "to": "A", "when": ["X"]}]})",
         "undeclared parameter 'X'"},
        {R"({"parameters": {"triggers": ["t"]}, "states": [{"name": "A"}],
            "transitions": [{"from": "any", "to": "A", "when": ["!t"]}]})",
         "cannot be tested for being unset"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
         "neither conditions nor an exit time"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "exitTime": 1, "notFrom": ["A"]}]})",
         "belongs to any-state"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "default state"},
        {R"([1, 2])", "not a JSON object"},
    };
    // Each text has to be refused, and the message has to contain the reason, so that a file
    // rejected for some other fault does not pass.
    for (const auto& c : cases) {
        try {
            AnimatorController::Parse(c.json, "broken");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.json << " -> " << e.what();
        }
    }
}

TEST_F(AnimatorTest, MissingControllerIsReportedOnceAndTheAnimatorDoesNothing) {
    // Opened before the controller is replaced, so that an error logged during the assignment
    // would be counted too.
    log::Capture capture;
    animator->controller = Asset<AnimatorController>("nowhere");
    // Three frames show that the errors do not repeat: the count below stays at two instead of
    // growing with every frame.
    Frames(3);
    animator->SetBool("Walk", true);
    EXPECT_EQ(State(), "");
    EXPECT_EQ(capture.Count(log::Level::Error), 2u);  // the file, then the animator naming it
}

}  // namespace
}  // namespace anim_test
