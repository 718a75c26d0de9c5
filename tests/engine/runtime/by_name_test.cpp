// Reaching components, class-wide values, fields and methods by name.
#include "fixture.h"

#include "engine/runtime/by_name.h"
#include "engine/runtime/statics.h"

using engine::GameObject;
namespace by_name = engine::by_name;

namespace testing_runtime {

// Adds no fields or methods of its own to reflection; it gives the tests a type that should answer
// both to its own name and to Probe.
class ScoutProbe : public Probe {
    ENGINE_COMPONENT(ScoutProbe, Probe)
public:
    // Stays empty until a test fills it. ENGINE_STATIC_FIELD below makes it reachable as
    // "ScoutProbe.lead".
    static engine::Ref<ScoutProbe> lead;
    static void Reflect(engine::TypeBuilder<ScoutProbe>&) {}
};
ENGINE_REGISTER_COMPONENT(ScoutProbe)
engine::Ref<ScoutProbe> ScoutProbe::lead;
ENGINE_STATIC_FIELD(ScoutProbe, lead);

namespace {

using ByNameTest = RuntimeTest;

// Chain is root (Probe) > middle (ScoutProbe) > leaf (nothing at first), so each lookup has one
// expected answer.
TEST_F(ByNameTest, ATypeNameFindsTheTypeOrItsBaseOnTheObjectOrItsNearestParent) {
    GameObject* root = GameObject::Create("root");
    GameObject* middle = GameObject::Create("middle");
    GameObject* leaf = GameObject::Create("leaf");
    middle->transform()->SetParent(root->transform(), false);
    leaf->transform()->SetParent(middle->transform(), false);
    ScoutProbe* scout = middle->AddComponent<ScoutProbe>();
    Probe* plain = root->AddComponent<Probe>();

    EXPECT_TRUE(by_name::IsOfType(*scout, "Probe"));
    EXPECT_FALSE(by_name::IsOfType(*plain, "ScoutProbe"));
    EXPECT_EQ(by_name::ComponentOfType(middle, "Probe"), scout);
    EXPECT_EQ(by_name::BehaviourOfType(root, "Probe"), plain);
    // The plain lookup does not climb: leaf is still empty here, and a null object gives null too.
    EXPECT_EQ(by_name::ComponentOfType(leaf, "Probe"), nullptr);
    EXPECT_EQ(by_name::ComponentOfType(nullptr, "Probe"), nullptr);
    // Climbing from leaf stops at middle, so the scout wins over the Probe further up on root.
    EXPECT_EQ(by_name::ComponentOfTypeInParents(leaf, "Probe"), scout);
    EXPECT_EQ(by_name::ComponentOfTypeInParents(leaf, "ScoutProbe"), scout);
    EXPECT_EQ(by_name::ComponentOfTypeInParents(middle, "Nobody"), nullptr);

    // The tree search starts at the object itself and goes depth first, inactive objects included.
    middle->SetActive(false);
    // Added only now, since the checks above need leaf empty. The label sets it apart from the
    // unlabelled probes on root and middle, which the search meets first.
    leaf->AddComponent<Probe>()->label = "deep";
    const auto labelled = [](engine::Component& c) {
        auto* p = dynamic_cast<Probe*>(&c);
        return p && p->label == "deep";
    };
    EXPECT_EQ(by_name::FirstInTree(root, labelled), leaf->GetComponent<Probe>());
    EXPECT_EQ(by_name::FirstInTree(leaf, [](engine::Component&) { return false; }), nullptr);
}

TEST_F(ByNameTest, FieldsMethodsAndClassWideValuesByNameAreAbsentRatherThanWrong) {
    Probe* probe = GameObject::Create("p")->AddComponent<Probe>();
    const engine::Value three(3);

    EXPECT_TRUE(by_name::SetField(*probe, "label", engine::Value(std::string("named"))));
    EXPECT_EQ(probe->label, "named");
    EXPECT_EQ(by_name::GetField(*probe, "label"), engine::Value(std::string("named")));
    // The argument goes in by pointer and reaches Count(int) as 3, so counter rises from 0 to 3.
    EXPECT_TRUE(by_name::Call(*probe, "Count", &three));
    EXPECT_EQ(probe->counter, 3);
    EXPECT_FALSE(by_name::SetField(*probe, "nope", three));
    EXPECT_FALSE(by_name::GetField(*probe, "nope").has_value());
    EXPECT_FALSE(by_name::Call(*probe, "Nope"));
    // The rejected calls above must leave the probe untouched.
    EXPECT_EQ(probe->counter, 3);

    EXPECT_EQ(by_name::StaticComponent("ScoutProbe.lead"), nullptr);  // an empty handle
    ScoutProbe::lead = GameObject::Create("lead")->AddComponent<ScoutProbe>();
    EXPECT_EQ(by_name::StaticComponent("ScoutProbe.lead"), ScoutProbe::lead.Get());
    EXPECT_FALSE(by_name::StaticValue("ScoutProbe.nope").has_value());
    EXPECT_EQ(by_name::StaticComponent("ScoutProbe.nope"), nullptr);
    // The handle is static and outlives this test's engine, so it is emptied for whatever runs
    // next.
    ScoutProbe::lead = nullptr;
}

}  // namespace
}  // namespace testing_runtime
