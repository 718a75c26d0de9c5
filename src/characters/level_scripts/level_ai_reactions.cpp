// The per-mission reactions of the level reaction script: each runs the steps of its name in its
// mission's record. Mission 13's guards keep their own logic here.
#include "characters/level_scripts/guards_turn_back.h"
#include "characters/level_ai_script.h"
#include "characters/level_parts.h"
#include "core/anim_names.h"
#include "core/scene_names.h"
#include "engine/platform/log.h"
#include "mission/mission_record.h"
#include "shooting/rifle/gun.h"

#include <cstdlib>

namespace game {

namespace {

// A person's child that shows the wound (and the blood) when they are shot.
constexpr int kWoundChild = 3;

// The mission a reaction method belongs to: "Level13_2" is mission 13's.
int MissionOfMethod(const std::string& method) {
    constexpr std::string_view kPrefix = "Level";
    if (method.rfind(kPrefix, 0) != 0) return 0;
    return std::atoi(method.c_str() + kPrefix.size());
}

}  // namespace

void LevelAIScript::React(const std::string& method) {
    const MissionRecord* record = MissionRecord::Of(MissionOfMethod(method) - 1);
    if (!record) return;
    if (const ReactionSteps* steps = record->MissBlock(method))
        reaction_steps::Run(*this, *steps, this);
}

void LevelAIScript::NewFun1() {
    level_ai::SetOnCharacter(0, params::kDie, true);
    level_ai::ShowChild(level_ai::Character(0), kWoundChild, true, names::kCharacters);
}

void LevelAIScript::GuardsStandNervous() {
    level_ai::guards::StandNervous({&Dis1, &Dis2, &Dis3});
}

void LevelAIScript::GuardsTurnAtPathEnd() {
    level_ai::guards::TurnAtPathEnd(Gun::Var1 != Gun::kLastCriminalHit);
}

void LevelAIScript::GuardsRunBack() {
    level_ai::guards::RunBackFrom({Dis1, Dis2, Dis3});
}

void LevelAIScript::Reflect(engine::TypeBuilder<LevelAIScript>& t) {
    t.Field("WarningImage", &LevelAIScript::WarningImage)
        .Field("Player", &LevelAIScript::Player)
        .Field("FireButton", &LevelAIScript::FireButton)
        .Field("Dis1", &LevelAIScript::Dis1)
        .Field("Dis2", &LevelAIScript::Dis2)
        .Field("Dis3", &LevelAIScript::Dis3)
        .Method("Warn", &LevelAIScript::Warn)
        .Method("Fail", &LevelAIScript::Fail)
        .Method("Fail2", &LevelAIScript::Fail2)
        .Method("OnMuzzle1", &LevelAIScript::OnMuzzle1)
        .Method("OffMuzzle1", &LevelAIScript::OffMuzzle1)
        .Method("OnMuzzle", &LevelAIScript::OnMuzzle)
        .Method("OffMuzzle", &LevelAIScript::OffMuzzle)
        .Method("NewFun1", &LevelAIScript::NewFun1)
        .Method("GuardsStandNervous", &LevelAIScript::GuardsStandNervous)
        .Method("GuardsTurnAtPathEnd", &LevelAIScript::GuardsTurnAtPathEnd)
        .Method("GuardsRunBack", &LevelAIScript::GuardsRunBack);
#define GAME_LEVEL_REACTION(name) t.Method(#name, &LevelAIScript::name);
    GAME_LEVEL_REACTIONS(GAME_LEVEL_REACTION)
#undef GAME_LEVEL_REACTION
}

}  // namespace game
