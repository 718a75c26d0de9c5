#pragma once
// The checks of the mission records (content/missions/mission_NN.json): each record read the way
// the game reads it, every step sound, every method it names present on the component that runs
// it, and, for a mission on a level of its own, every child index and object it names present in
// that level and its target count that of the level's counted targets.
#include "validation_report.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace tools {

struct LevelView {
    std::string file;  // relative to the content folder
    std::vector<engine::GameObject*> roots;
};

struct RecordInputs {
    std::filesystem::path contentDir;
    int missionCount = 0;
    std::string standInLevel;  // the level of missions not yet made; its indices are not theirs
    // The template of a level by name, null when there is none (reported elsewhere).
    std::function<const LevelView*(const std::string&)> level;
    const LevelView* gameplayScene = nullptr;  // the scene every level is copied into
    std::vector<std::string> levelList;        // the scene's level of each mission index
    std::string levelListFile;
};

void CheckMissionRecords(const RecordInputs& in, Report& report);

}  // namespace tools
