/*
 * Builds the game's own contract as one table on the first call to Game() and returns that same
 * constant object on each later call. Scene and object names mostly come from core/scene_names.h,
 * while component types, fields and asset folders are plain strings that a rename elsewhere won't
 * reach. The mission count set here is also the length that the per-mission lists must have.
 */
#include "contract_rules.h"

#include "core/scene_names.h"

namespace tools {

namespace names = game::names;

const Contract& Contract::Game() {
    // The lambda runs once, when this static is initialised, so the returned reference stays valid
    // until the program ends and can serve as a default argument.
    static const Contract game = [] {
        Contract c;
        c.buildList.assign(names::kBuildList.begin(), names::kBuildList.end());
        c.scenes = {
            {names::kMyLevelsScene,
             {{names::kTavrinScript, {"GameStat", "EnemyCounter"}},
              {names::kLevels, {"LevelAIScript"}},
              {names::kFPSCamera, {}},
              {names::kGunView, {}},
              {names::kTargetText, {}},
              {names::kTargetImageBg, {}},
              {names::kSoundOfBullet, {}},
              {names::kFailCubes, {}},
              {names::kWarningImage, {}}}},
            {names::kMenuScene,
             {{names::kTavrinsScript, {"MainMenu", "MyLevelSelection"}},
              {names::kMainCamera, {}},
              {names::kTutorialBG, {}},
              {names::kUpgradeImage, {}}}},
        };
        c.missionCount = 37;
        // No row sets atLeast, so each list needs exactly missionCount entries: with 37 missions,
        // both 36 and 38 break the rule.
        c.missionArrays = {
            // gameplay scene: briefing, displays, outcome, help link, intro, bullet camera
            {"mission_briefing_script", "Levels"},
            {"mission_briefing_script", "short_briefing_strings"},
            {"mission_briefing_script", "detail_briefing_strings"},
            {"mission_briefing_script", "Texts_target"},
            {"mission_briefing_script", "minX"},
            {"mission_briefing_script", "maxX"},
            {"ShowingTargerText", "Texts"},
            {"SetPositionOfPlayer", "LevelPositions"},
            {"AnimatedText2", "MissionStateMent"},
            {"CompleteMissionAnimatedScore", "LevelRewards"},
            {"HintOnLevelFail", "URL"},
            {"HandAnimationScript", "ImagesOfTarget"},
            {"SettingFOVforBulletCam", "FOVForLevels"},
            // menu scene: the level selection and its descriptions
            {"MyLevelSelection", "Levels"},
            {"MyLevelSelection", "LevelButtonsToBeAnimate"},
            // AnimatedText fills its MissionStateMent itself whenever it is enabled.
            {"AnimatedText1", "MissionStateMent"},
        };
        // These three locate the list that gives each mission index its level. The first row of
        // missionArrays names the same list, but for its length.
        c.levelListScene = names::kMyLevelsScene;
        c.levelListType = "mission_briefing_script";
        c.levelListField = "Levels";
        // Indices count from zero, so 16 is the seventeenth mission. The strings are root name,
        // direct child and descendant, in that order: row 1 asks only for a descendant, row 27 for
        // a root name and a child.
        c.missionLevels = {
            {1, "", "", names::kTargetRunningPath},
            {16, names::LevelTemplateName(16), "", ""},
            {27, names::LevelTemplateName(27), names::kScriptObj, ""},
        };
        c.levelMinChildren = names::kLevelTemplateMinChildren;
        c.levelPeopleChild = names::kCharacters;
        c.missionRecords = true;
        // Must match the level name as records write it, since the record checks compare the two
        // as strings to decide whether a mission has its own level.
        c.standInLevel = "level_unauthored";
        c.assetLocations = {{"audio", ".json"},
                            {"textures", ".png"},
                            {"textures", ".json"},
                            {"models", ".json"},
                            {"anim/clips", ".json"},
                            {"anim", ".json"}};
        c.builtInAssets = {"white"};
        return c;
    }();
    return game;
}

}  // namespace tools
