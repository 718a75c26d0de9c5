#include "engine/runtime/component.h"
#include "engine/runtime/type_info.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// GetComponent<T> finds components by their TypeInfo's chain of bases. That chain is what the
// types declare as their reflected base; this holds it to what C++ says, for every pair of
// registered types, so a type that names the wrong base cannot make a lookup miss or match.
TEST(ComponentTypesTest, DeclaredBasesAgreeWithTheLanguage) {
    const auto types = engine::TypeRegistry::Instance().All();
    ASSERT_GT(types.size(), 100u);
    int made = 0;
    for (const engine::TypeInfo* type : types) {
        if (!type->create) continue;
        const std::unique_ptr<engine::Component> c = type->create();
        ++made;
        EXPECT_EQ(&c->GetType(), type) << type->name << " does not declare its own reflection";
        for (const engine::TypeInfo* other : types) {
            ASSERT_NE(other->holds, nullptr) << other->name;
            EXPECT_EQ(type->IsA(*other), other->holds(*c)) << type->name << " as " << other->name;
        }
    }
    EXPECT_GT(made, 100);
}

}  // namespace
