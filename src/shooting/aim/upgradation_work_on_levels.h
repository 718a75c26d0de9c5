#pragma once
// How far the zoom slider reaches in this mission: by tutorial stage for a new player, then by
// the equipped rifle and its bought scope (which also brings the red dot).
#include "engine/runtime/component.h"

#include <optional>
#include <vector>

namespace game {

// Generates the scene-set rifle-part references, which nothing reads.
#define GAME_UPGRADATION_PARTS(X)                                                           \
    X(Gun1Scope1)                                                                           \
    X(Gun1Scope2) X(Gun1Scope3) X(Gun1Scope4) X(Gun2Scope1) X(Gun2Scope2) X(Gun2Scope3)     \
        X(Gun2Scope4) X(Gun3Scope1) X(Gun3Scope2) X(Gun3Scope3) X(Gun3Scope4) X(Gun4Scope1) \
            X(Gun4Scope2) X(Gun4Scope3) X(Gun4Scope4) X(BulletImage) X(RangeCubeLevel7)     \
                X(RangeCubeLevel15) X(Level10Enemy1) X(Level10Enemy2) X(Level17Enemy1)      \
                    X(Level17Enemy2)
#define GAME_UPGRADATION_PART_LISTS(X)                                                          \
    X(Gun1Scopes)                                                                               \
    X(Gun1Muzzles) X(Gun1Magazines) X(Gun2Scopes) X(Gun2Muzzles) X(Gun2Magazines) X(Gun3Scopes) \
        X(Gun3Muzzles) X(Gun3Magazines) X(Gun4Scopes) X(Gun4Muzzles) X(Gun4Magazines)

class UpgradationWorkOnLevels : public engine::Behaviour {
    ENGINE_COMPONENT(UpgradationWorkOnLevels, engine::Behaviour)
  public:
    static constexpr float kBulletCountDelay = 1;

    struct ZoomRange {
        int sliderMaximum;
        bool redDot;  // the scope's red dot is shown
    };

    engine::Ref<engine::GameObject> ZoomSlider;
    engine::Ref<engine::GameObject> RedDot;
    std::vector<engine::Ref<engine::GameObject>> Guns;
    engine::Ref<engine::Behaviour> Scr;
#define GAME_PART_FIELD(name) engine::Ref<engine::GameObject> name;
    GAME_UPGRADATION_PARTS(GAME_PART_FIELD)
#undef GAME_PART_FIELD
#define GAME_PART_LIST_FIELD(name) std::vector<engine::Ref<engine::GameObject>> name;
    GAME_UPGRADATION_PART_LISTS(GAME_PART_LIST_FIELD)
#undef GAME_PART_LIST_FIELD

    void Start() override;
    void BulletCountWork() {}  // kept for the scene's delayed call; nothing to count

    // The zoom range for the stored tutorial stages, rifle and scope level; nothing for a
    // combination outside the table (the scene's own maximum stays).
    static std::optional<ZoomRange> RangeFor(int tutorial1, int tutorial2, int tutorial3, int rifle,
                                             int scopeLevel);

    static void Reflect(engine::TypeBuilder<UpgradationWorkOnLevels>& t);
};

}  // namespace game
