#pragma once
// What the validator holds content to, as tables: the build list, the objects each scene must
// hold, the per-mission lists, what particular missions ask of their level templates, and where
// assets live. Game() is the game's own contract; tests give smaller ones. Types named here that
// are not built yet are skipped until they are.
#include <string>
#include <vector>

namespace tools {

// A reflected list field indexed by mission without a bounds test: it needs exactly one entry
// per mission, or at least that many when `atLeast`.
struct MissionArrayRule {
    std::string type;
    std::string field;
    bool atLeast = false;
};

// An object a scene must hold, found by name (so it must be active when the scene loads), and
// the component types the game reaches on it.
struct RequiredObject {
    std::string name;
    std::vector<std::string> components;
};
struct SceneRequirements {
    std::string scene;  // build-list name
    std::vector<RequiredObject> objects;
};

// What one mission's level template must hold: its root's name (its copy is found by that name
// plus "(Clone)"), a direct child, an object anywhere below the root found by name. Empty: no rule.
struct MissionLevelRule {
    int missionIndex;
    std::string rootName;
    std::string child;
    std::string descendant;
};

// The folder and extension where an asset of some kind named N is a file.
struct AssetLocation {
    std::string folder;
    std::string extension;
};

struct Contract {
    std::vector<std::string> buildList;  // scene names by build index
    std::vector<SceneRequirements> scenes;
    int missionCount = 0;
    std::vector<MissionArrayRule> missionArrays;
    // Where the gameplay scene keeps its level templates by mission index, and in which scene.
    std::string levelListScene, levelListType, levelListField;
    std::vector<MissionLevelRule> missionLevels;
    // Whether each mission has a record under missions/, and the stand-in level of the missions
    // not yet made (whose child indices are not checked against it).
    bool missionRecords = false;
    std::string standInLevel;
    // Every level template: children 0, 1 and 2 are the briefing camera start, its target and
    // the vantage point; the people sit under a direct child of this name.
    int levelMinChildren = 0;
    std::string levelPeopleChild;
    std::vector<AssetLocation> assetLocations;  // templates are looked up apart
    std::vector<std::string> builtInAssets;     // made by the engine, with no file

    static const Contract& Game();
};

}  // namespace tools
