#pragma once
// A mission as content: content/missions/mission_NN.json (NN the 1-based mission number) holds
// what differs from one mission to the next: its level template, its texts, its target count,
// its look limits, how the rifle's decisive shot freezes it, what an innocent hit sets off, the
// steps of its reaction to a shot
// that gives the player away, the steps the bullet camera's arrival starts, and its fail texts
// and delays. Components read their per-mission values from the record of the stored mission.
#include "engine/runtime/value.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class AssetStore;
}

namespace game {

// One step of a reaction: what it does (`op`), the condition it waits for (`when`, empty for
// always) and the rest of its fields as written. reaction_steps.h runs and checks them.
struct ReactionStep {
    std::string op;
    std::string when;
    engine::Value::Map args;

    const engine::Value* Arg(const std::string& key) const;
};
using ReactionSteps = std::vector<ReactionStep>;

// How the rifle's decisive shot stills the level before the bullet camera rides.
enum class FreezeKind {
    none,
    paths_and_running,            // paths stop, nobody runs
    target_running_path,          // the paths under "Target Running Path" stop
    paths_walking_and_running,    // paths stop; the first person stops walking, the rest running
    paths,                        // paths stop
    paths_and_animators,          // paths stop, every person's controller stops
    paths_animators_real_target,  // as above, and the controller of "Real Target"
    animators,                    // every person's controller stops
};

// A failure's message and the delay before its panel shows.
struct FailRoute {
    std::string text;
    float delay = 0;
};

struct MissionRecord {
    static constexpr int kSceneCount = -1;  // `targets`: keep the count configured in the scene

    int number = 0;  // 1-based, as in texts and method names
    std::string level;
    std::string statement;  // the game's statement of the mission (red runs name the targets)
    // What the briefing panel shows; a mission still on the stand-in level says so there.
    std::string briefingStatement;
    std::string targetLine;
    std::string details;
    float briefingCameraX = 0;  // where the briefing camera's view starts, across the screen
    int targets = kSceneCount;
    float minX = 0;  // yaw limits of the player's view
    float maxX = 0;
    int zoomMax = 0;  // a cap on the zoom slider's maximum when the mission has its own; 0: none
    FreezeKind freeze = FreezeKind::none;
    // What the rifle does beyond failing the mission when an innocent, or the helicopter, is hit.
    ReactionSteps innocentHit;
    ReactionSteps heliHit;
    // Whether the level reaction script shows its warning banner when the player gives the
    // position away.
    bool missBanner = true;
    // The level reaction script's steps, by the name of the method that runs them ("Level5",
    // "Level5_2"…).
    std::vector<std::pair<std::string, ReactionSteps>> missReaction;
    // The bullet camera's arrival: present when the mission has a reaction method.
    bool hasBulletArrival = false;
    bool arrivalTargetHitOnly = false;  // only when the shot record says the target was hit
    ReactionSteps bulletArrival;
    // The outcome's failure operations ("FailFun" … "FailFun5") and what each shows.
    std::map<std::string, FailRoute> fail;
    // An innocent whose killing reads differently, by object name.
    std::vector<std::pair<std::string, std::string>> innocentTexts;

    const ReactionSteps* MissBlock(const std::string& method) const;
    // The route of a failure operation; every record has all six.
    const FailRoute& Fail(const std::string& operation) const;

    // The names of the failure operations, in order.
    static const std::vector<std::string>& FailOperations();

    // Reads a record; throws engine::FieldError naming the field that is missing or mistyped.
    static MissionRecord Parse(const engine::Value& document);
    // The asset name of mission index `levelNum`'s record ("mission_01" for 0).
    static std::string AssetName(int levelNum);
    // The content file of a record asset, relative to the content folder.
    static std::string FileOf(const std::string& assetName);
    static std::unique_ptr<MissionRecord> Load(engine::AssetStore& store, const std::string& name);

    // The record of mission index `levelNum` in the running engine's content; null (reported
    // as broken content) when there is none.
    static const MissionRecord* Of(int levelNum);
    // How many missions the content holds: records mission_01, mission_02 … with no gap.
    static int Count();
    // The record of the stored mission ("level_num").
    static const MissionRecord* Current();
};

const char* FreezeKindName(FreezeKind kind);

}  // namespace game
