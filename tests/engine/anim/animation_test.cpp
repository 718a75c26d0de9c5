/*
 * Checks clip playback, clip parsing and tweens by running whole frames and comparing positions
 * and fields with figures worked out by hand. The figures rest on 60 frames per second, so
 * Frames(6) is 0.1 s. The clip tests write small JSON clips into the temporary folder, let an
 * Animation component play them, and read the result from the object's transform or from a Swatch.
 * Swatch also counts the calls made when a tween finishes.
 */
#include "anim_world.h"

#include "engine/anim/animation.h"
#include "engine/anim/tween.h"
#include "engine/runtime/transform.h"

#include <gtest/gtest.h>

namespace anim_test {
namespace {

using namespace engine;

// A component with plain fields, standing in for a widget whose fields a clip keys.
class Swatch : public Behaviour {
    ENGINE_COMPONENT(Swatch, Behaviour)
  public:
    float alpha = 1;
    Color tint = Color::White();
    int finished = 0;
    void Finished() { ++finished; }
    // Clips and tweens find these members by the strings given here, so "alpha", "tint" and
    // "Finished" must match the JSON and callWhenFinished.
    static void Reflect(TypeBuilder<Swatch>& t) {
        t.Field("alpha", &Swatch::alpha)
            .Field("tint", &Swatch::tint)
            .Method("Finished", &Swatch::Finished);
    }
};
ENGINE_REGISTER_COMPONENT(Swatch)

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class ClipPlayerTest : public AnimWorld {
  protected:
    ClipPlayerTest() {
        // Slide and lift move along different axes, so in a blend x shows the share of one clip
        // and y that of the other.
        Write("anim/clips/slide.json", R"({"length": 1, "wrapMode": "loop",
            "curves": [{"path": "", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [10, 0, 0]]]}]})");
        Write("anim/clips/lift.json", R"({"length": 1, "wrapMode": "once",
            "curves": [{"path": "", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [0, 10, 0]]]}]})");
        // The path names a child of the object that carries the Animation. One tint key has no
        // alpha digits and the other has them, so the curve runs from opaque white to fully
        // transparent black.
        Write("anim/clips/fade.json", R"({"length": 2,
            "curves": [{"path": "Panel", "component": "Swatch", "field": "alpha", "keys": [[0, 1], [2, 0]]},
                       {"path": "Panel", "component": "Swatch", "field": "tint", "keys": [[0, "#FFFFFF"], [2, "#00000000"]]}]})");
        go = GameObject::Create("Rifle");
        animation = go->AddComponent<Animation>();
        animation->clips = {{"Slide", Asset<AnimationClip>("slide")},
                            {"", Asset<AnimationClip>("lift")},
                            {"Fade", Asset<AnimationClip>("fade")}};
    }
    Vector3 Position() const { return go->transform()->localPosition(); }
    GameObject* go = nullptr;
    Animation* animation = nullptr;
};

TEST_F(ClipPlayerTest, CrossFadeBlendsByWeightThenStopsTheOldClip) {
    ASSERT_TRUE(animation->Play("Slide"));
    Frames(6);
    animation->CrossFade("lift", 0.25f);  // an entry without a name goes by its clip's name
    Frames(6);  // 0.1 s into a 0.25 s fade: Slide at weight 0.6, lift at 0.4
    EXPECT_NEAR(animation->GetState("Slide")->weight, 0.6f, 1e-4f);
    // Slide has played 12 frames, so it stands at x = 2, and lift 6 frames, at y = 1. Weighted,
    // that gives (1.2, 0.4, 0).
    ExpectNear(Position(), 0.6f * Vector3(2, 0, 0) + 0.4f * Vector3(0, 1, 0));
    // Fourteen frames into the fade is 0.233 s, still short of 0.25; two more make it 0.267 s.
    Frames(8);
    EXPECT_TRUE(animation->IsPlaying("Slide"));
    Frames(2);  // the fade is over: Slide has faded out and stopped
    EXPECT_FALSE(animation->IsPlaying("Slide"));
    EXPECT_TRUE(animation->IsPlaying("lift"));
    ExpectNear(Position(), {0, 10 * 16 / 60.0f, 0});
}

TEST_F(ClipPlayerTest, CrossFadedLoopPassesNormalisedTimeOneOnTheFrameTheArithmeticSays) {
    AnimationState* slide = animation->GetState("Slide");
    slide->speed = 1.1f;  // 1 s clip at 1.1: one loop takes 0.909 s, 54.5 frames
    animation->CrossFade("Slide", 0.5f);
    // After 54 frames the normalised time is 54 * 1.1 / 60 = 0.99, and one more frame takes it to
    // 1.008. The 0.5 s fade ended long before, so the weight no longer scales the position.
    Frames(54);
    EXPECT_LT(slide->normalizedTime(), 1.0f);
    Frames(1);
    EXPECT_GT(slide->normalizedTime(), 1.0f);
    EXPECT_TRUE(animation->IsPlaying("Slide"));  // loops keep playing past 1
    // The position wraps with the loop, to about 0.08, although the normalised time goes on past
    // 1.
    ExpectNear(Position(), {10 * (55 * 1.1f / 60 - 1), 0, 0}, 1e-2f);
}

TEST_F(ClipPlayerTest, OnceClipShowsItsEndThenStopsAndRewinds) {
    animation->Play("lift");
    Frames(59);
    EXPECT_TRUE(animation->isPlaying());
    Frames(1);
    EXPECT_FALSE(animation->isPlaying());
    // Only the clock is rewound; the object stays where the last key put it.
    ExpectNear(Position(), {0, 10, 0});
    EXPECT_EQ(animation->GetState("lift")->time, 0);

    // Play does not rewind a clip that is playing; Stop does.
    animation->Play("Slide");
    Frames(30);
    animation->Play("Slide");
    EXPECT_NEAR(animation->GetState("Slide")->normalizedTime(), 0.5f, 1e-4f);
    animation->Stop();
    EXPECT_FALSE(animation->IsPlaying("Slide"));
    EXPECT_EQ(animation->GetState("Slide")->time, 0);
    // An unknown name is answered with false or null rather than an exception.
    EXPECT_FALSE(animation->Play("Missing"));
    EXPECT_EQ(animation->GetState("Missing"), nullptr);
}

TEST_F(ClipPlayerTest, FieldCurvesReachComponentsThroughReflection) {
    GameObject* panel = GameObject::Create("Panel");
    // The panel has to hang under the animated object before Play, because the curves look for it
    // by path from there.
    panel->transform()->SetParent(go->transform());
    Swatch* swatch = panel->AddComponent<Swatch>();
    animation->Play("Fade");
    Frames(60);  // half way through the 2 s clip
    EXPECT_NEAR(swatch->alpha, 0.5f, 1e-3f);
    EXPECT_NEAR(swatch->tint.r, 0.5f, 1e-3f);
    EXPECT_NEAR(swatch->tint.a, 0.5f, 1e-3f);
    // A disabled clip player freezes what it shows.
    animation->SetEnabled(false);
    // Had the clip run on, 90 of its 120 frames would have brought alpha down to 0.25.
    Frames(30);
    EXPECT_NEAR(swatch->alpha, 0.5f, 1e-3f);
}

TEST(AnimationClipFile, BrokenClipsAreRejectedWithAReason) {
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"length": -1})", "positive length"},
        {R"({"wrapMode": "bounce"})", "once, loop, pingpong, clamp"},
        {R"({"curves": [{"property": "colour", "keys": [[0, [0, 0, 0]]]}]})",
         "unknown transform property"},
        {R"({"curves": [{"path": "A", "keys": [[0, 1]]}]})", "needs a \"property\""},
        {R"({"curves": [{"property": "localScale", "keys": []}]})", "at least one key"},
        {R"({"curves": [{"property": "localScale", "keys": [[1, [1, 1, 1]], [0, [0, 0, 0]]]}]})",
         "time order"},
        {R"({"curves": [{"property": "localScale", "keys": [[0, [1, 1]]]}]})", "[x, y, z]"},
        {R"({"curves": [{"component": "C", "field": "f", "keys": [[0, 1], [1, [1, 2]]]}]})",
         "same size"},
        {R"({"curves": [{"component": "C", "field": "f", "keys": [[0, "#12345"]]}]})", "#RRGGBB"},
        {R"({"curves": [{"component": "C", "field": "f", "keys": [[0, "#GG0000"]]}]})",
         "bad digit"},
    };
    for (const auto& c : cases) {
        try {
            AnimationClip::Parse(c.json, "broken");
            // Reached only if Parse did not throw. It records the failure without ending the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.json << " -> " << e.what();
        }
    }
}

TEST_F(AnimWorld, TweenPlaysForwardWhenEnabledAndBackOnPlayReverse) {
    GameObject* button = GameObject::Create("Button");
    Swatch* receiver = button->AddComponent<Swatch>();
    // The object is inactive while the tween is being set up, so the tween starts only once its
    // ends, duration and callback are all in place.
    button->SetActive(false);
    auto* tween = button->AddComponent<TweenPosition>();
    tween->from = {0, 0, 0};
    tween->to = {10, 0, 0};
    tween->duration = 0.5f;
    tween->callWhenFinished = "Finished";
    button->SetActive(true);
    // 15 frames are 0.25 s, half of the duration, hence half of the way.
    Frames(15);
    ExpectNear(button->transform()->localPosition(), {5, 0, 0});
    Frames(15);
    ExpectNear(button->transform()->localPosition(), {10, 0, 0});
    EXPECT_FALSE(tween->enabled());  // a once tween switches itself off at its end
    EXPECT_EQ(receiver->finished, 1);
    tween->PlayReverse();
    // 0.1 s of 0.5 s is a fifth of the way, so the button comes back from 10 to 8.
    Frames(6);
    ExpectNear(button->transform()->localPosition(), {8, 0, 0});
    tween->PlayForward();  // turns round where it is
    Frames(6);
    ExpectNear(button->transform()->localPosition(), {10, 0, 0});
    tween->PlayReverse();
    Frames(40);
    ExpectNear(button->transform()->localPosition(), {0, 0, 0});
    // One call for each arrival: the first run forward, the return to 10 after turning round, and
    // the run back to 0.
    EXPECT_EQ(receiver->finished, 3);

    // Scale and rotation tweens share the clock; ping-pong turns round at each end.
    auto* scale = button->AddComponent<TweenScale>();
    scale->from = {1, 1, 1};
    scale->to = {2, 2, 2};
    scale->duration = 0.25f;
    scale->style = TweenStyle::PingPong;
    Frames(21);  // 0.35 s: to the end and 0.1 s back
    // 0.1 s back out of 0.25 s leaves 0.6 of the way, and 1 + 0.6 = 1.6.
    EXPECT_NEAR(button->transform()->localScale().x, 1.6f, 1e-3f);
    auto* spin = button->AddComponent<TweenRotation>();
    spin->to = {0, 90, 0};
    spin->duration = 1;
    Frames(30);
    // Half of the 1 s duration gives half of the 90 degrees.
    EXPECT_NEAR(button->transform()->localEulerAngles().y, 45, 1e-2f);
}

}  // namespace
}  // namespace anim_test
