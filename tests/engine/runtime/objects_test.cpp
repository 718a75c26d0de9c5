// Objects, hierarchy, finding, copies, class-wide fields and randomness.
#include "fixture.h"

#include "engine/runtime/random.h"
#include "engine/runtime/statics.h"

using engine::GameObject;
using Strings = std::vector<std::string>;

namespace testing_runtime {
namespace {

using ObjectsTest = RuntimeTest;

// Passing false keeps the new object's local pose as it is, instead of preserving its world pose.
GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// Two trees: A holds B and Hidden, with Deep under Hidden, and C holds another B. Creation order
// decides which B comes first.
TEST_F(ObjectsTest, FindSeesActiveObjectsInTreeOrder) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = Child(a, "B");
    GameObject* hidden = Child(a, "Hidden");
    Child(hidden, "Deep");
    GameObject* b2 = Child(GameObject::Create("C"), "B");
    b->SetTag("Enemy");
    b2->SetTag("Enemy");
    // Deep stays active itself but is hidden through its parent, so Find misses it as well.
    hidden->SetActive(false);

    EXPECT_EQ(GameObject::Find("B"), b);
    EXPECT_EQ(GameObject::Find("C/B"), b2);
    EXPECT_EQ(GameObject::Find("/A/B"), b);
    EXPECT_EQ(GameObject::Find("/B"), nullptr);  // anchored paths start at a root
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("A/Hidden/Deep"), nullptr);
    EXPECT_NE(a->transform()->Find("Hidden/Deep"), nullptr);  // transforms see inactive children
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), b);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{b, b2}));
    b->SetActive(false);
    // With the first B off, the search moves on to the one under C.
    EXPECT_EQ(GameObject::Find("B"), b2);
}

// By default SetParent recomputes the local pose to keep the world one; with false it keeps the
// local pose and the world one changes.
TEST_F(ObjectsTest, ParentingKeepsTheWorldPoseUnlessToldOtherwise) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(engine::Quat::Euler(0, 90, 0));
    GameObject* child = GameObject::Create("child");
    child->transform()->SetPosition({10, 0, 5});
    child->transform()->SetParent(parent->transform());
    const engine::Vector3 world = child->transform()->position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.z, 5, 1e-5);
    EXPECT_NEAR(child->transform()->localPosition().x, -5, 1e-5);  // +Z of the world is -X of the parent
    child->transform()->SetParent(nullptr);
    // Detaching keeps the world pose too.
    EXPECT_NEAR(child->transform()->position().z, 5, 1e-5);

    GameObject* kept = GameObject::Create("kept");
    kept->transform()->SetLocalPosition({1, 2, 3});
    kept->transform()->SetParent(parent->transform(), false);
    EXPECT_NEAR(kept->transform()->localPosition().y, 2, 1e-6);
    // The quarter turn sends the parent's +Z along world +X, so local z of 3 gives 10 + 3 = 13.
    EXPECT_NEAR(kept->transform()->position().x, 13, 1e-5);

    GameObject* inactiveParent = GameObject::Create("off");
    inactiveParent->SetActive(false);
    kept->transform()->SetParent(inactiveParent->transform());
    EXPECT_FALSE(kept->activeInHierarchy());
}

// A handle to something inside the copied tree must point at the copied counterpart, while a
// handle to something outside keeps its target. Plain fields and the enabled flag are carried
// over.
TEST_F(ObjectsTest, InstantiateCopiesTheTreeAndRemapsInnerHandles) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* original = GameObject::Create("Person");
    GameObject* head = Child(original, "Head");
    auto* rootProbe = original->AddComponent<Probe>();
    rootProbe->other = head;
    rootProbe->counter = 7;
    auto* headProbe = head->AddComponent<Probe>();
    headProbe->other = outside;
    // Disabled on purpose: the copy of Head should then log Awake without OnEnable.
    headProbe->SetEnabled(false);
    // Drops the originals' own Awake and OnEnable, leaving just what Instantiate causes.
    Take();

    GameObject* copy = engine::Instantiate(original, {1, 2, 3}, engine::Quat::Identity());
    EXPECT_EQ(copy->name(), "Person(Clone)");
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name(), "Head");
    auto* copyProbe = copy->GetComponent<Probe>();
    EXPECT_EQ(copyProbe->other.Get(), copy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(copyProbe->counter, 7);
    auto* copyHeadProbe = copy->transform()->GetChild(0)->gameObject()->GetComponent<Probe>();
    EXPECT_EQ(copyHeadProbe->other.Get(), outside);
    EXPECT_FALSE(copyHeadProbe->enabled());
    EXPECT_EQ(copy->transform()->position(), engine::Vector3(1, 2, 3));
    // Awake and OnEnable inside the call, Start later.
    EXPECT_EQ(Take(), (Strings{"Person(Clone):Awake", "Person(Clone):OnEnable", "Head:Awake"}));
    engine->RunFrame();
    Strings frame = Take();
    // No frame has run before, so the original has not started either, and it comes before its
    // copy.
    EXPECT_EQ(frame[0], "Person:Start");
}

// The template's local (0, 1, 0) is reused under the new parent at (5, 0, 0), which puts the copy
// at (5, 1, 0) in the world.
TEST_F(ObjectsTest, InstantiateUnderAParentKeepsTheTemplateLocalPose) {
    GameObject* original = GameObject::Create("Marker");
    original->transform()->SetLocalPosition({0, 1, 0});
    GameObject* parent = GameObject::Create("Holder");
    parent->transform()->SetPosition({5, 0, 0});
    GameObject* copy = engine::Instantiate(original, parent->transform());
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->transform()->localPosition(), engine::Vector3(0, 1, 0));
    EXPECT_EQ(copy->transform()->position(), engine::Vector3(5, 1, 0));
}

// A plain struct, not a component: class-wide fields can be registered on either.
struct Tally {
    static int shots;
    static std::string last;
};
int Tally::shots = 0;
std::string Tally::last = "none";
// Registered after both definitions, because statics in one source file are initialised from top
// to bottom.
ENGINE_STATIC_FIELD(Tally, shots);
ENGINE_STATIC_FIELD(Tally, last);

TEST_F(ObjectsTest, ClassWideFieldsResetToTheirFirstValues) {
    Tally::shots = 4;
    Tally::last = "head";
    const auto* entry = engine::StaticFields::Instance().Find("Tally.shots");
    // Must stop the test on failure, since the next line reads through entry.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->read(), engine::Value(4));
    engine::StaticFields::Instance().ResetAll();
    EXPECT_EQ(Tally::shots, 0);
    EXPECT_EQ(Tally::last, "none");
}

// Whole-number ranges leave out the upper bound, while float ranges may reach it. The same seed
// must give the same sequence again.
TEST_F(ObjectsTest, RandomRangesAndSeedsRepeat) {
    engine::Random::InitState(42);
    std::vector<int> first;
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = engine::Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        // Over 2000 draws both ends, 0 and 2, have to turn up, so a range that is too narrow would
        // fail.
        sawMin |= v == 0;
        sawMaxMinusOne |= v == 2;
        if (i < 10) first.push_back(v);
        const float f = engine::Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(engine::Random::Range(7, 2), 7);
    engine::Random::InitState(42);
    for (int expected : first) {
        EXPECT_EQ(engine::Random::Range(0, 3), expected);
        // The result is ignored, but the draw is needed: the first run took a float after each
        // int, and leaving it out would shift every later number.
        engine::Random::Range(-1.0f, 1.0f);
    }
}

// A second type under a registered name would replace the first in every scene file.
TEST(TypeRegistryDeathTest, TwoTypesUnderOneNameStopTheProgram) {
    auto named = [](const char* name) {
        auto info = std::make_unique<engine::TypeInfo>();
        info->name = name;
        return info;
    };
    engine::TypeRegistry::Instance().Add(named("RegistryProbeOnce"));
    // EXPECT_DEATH runs the second Add in a child process, so the abort does not end the test run
    // itself.
    EXPECT_DEATH(engine::TypeRegistry::Instance().Add(named("RegistryProbeOnce")),
                 "two component types are registered under the name \"RegistryProbeOnce\"");
}

}  // namespace
}  // namespace testing_runtime
