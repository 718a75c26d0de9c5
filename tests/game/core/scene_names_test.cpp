/*
 * Checks that names built from a mission index or a template agree with the fixed names used for
 * lookup, and that the scene index constants point at the right entries of the build list.
 */
#include "core/scene_names.h"

#include <gtest/gtest.h>

#include <string>

namespace game::names {
namespace {

TEST(LevelTemplateNameTest, CarriesTheOneBasedMissionNumber) {
    EXPECT_EQ(LevelTemplateName(0), "Level_1");
    EXPECT_EQ(LevelTemplateName(9), "Level_10");
    EXPECT_EQ(LevelTemplateName(36), "Level_37");
}

TEST(CloneNameTest, AppendsTheCloneSuffix) {
    EXPECT_EQ(CloneName("Bullet"), "Bullet(Clone)");
    EXPECT_EQ(CloneName(""), "(Clone)");
}

// The level objects found by fixed name must be what instantiating their templates produces.
TEST(CloneNameTest, MatchesTheLevelObjectsFoundByName) {
    // Index 16 gives "Level_17", so the constant must read "Level_17(Clone)"; the next check
    // extends the clone's name with a child path.
    EXPECT_EQ(CloneName(LevelTemplateName(16)), kLevel17Clone);
    EXPECT_EQ(CloneName(LevelTemplateName(27)) + "/" + kScriptObj, kLevel28ScriptObj);
}

TEST(BuildListTest, IndicesNameTheirScenes) {
    EXPECT_STREQ(kBuildList[kStartSceneIndex], "Start");
    EXPECT_STREQ(kBuildList[kSplashSceneIndex], "Splash");
    EXPECT_STREQ(kBuildList[kMenuSceneIndex], "Menu Scene");
    EXPECT_STREQ(kBuildList[kMyLevelsSceneIndex], "MyLevels");
}

}  // namespace
}  // namespace game::names
