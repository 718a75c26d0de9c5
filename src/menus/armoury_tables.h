#pragma once
// The armoury's figures: rifle prices, the four parts of the starter rifle with their keys,
// prices and camera framing, and the stat bars the gun shop and the part page show.
#include "engine/runtime/math.h"

#include <array>
#include <string>

namespace game::armoury {

inline constexpr int kRifles = 7;
inline constexpr int kTopLevel = 3;  // parts go from level 0 (as bought with the rifle) to 3

// The price of rifle 1..6; rifle 0 is owned from the start and has none (0).
int RiflePrice(int rifle);

enum class Part { Scope, Muzzle, Magazine, Ammo };
inline constexpr std::array<Part, 4> kParts = {Part::Scope, Part::Muzzle, Part::Magazine,
                                               Part::Ammo};

struct PartInfo {
    const char* name;  // also the object name of its button and of its node in the rifle model
    const char* key;   // the stored level 0..3
    std::array<int, 3> prices;  // levels 1, 2, 3
    const char* cameraTag;
    engine::Vector3 cameraOffset;
};
const PartInfo& Info(Part part);
// The price of a part's level 1..3 (0 for any other level).
int PartPrice(Part part, int level);
// The stored level of a part, kept within 0..3 whatever the settings file holds.
int StoredLevel(Part part);

enum class Stat { Damage, Range, MaxZoom, Stability };
inline constexpr std::array<Stat, 4> kStats = {Stat::Damage, Stat::Range, Stat::MaxZoom,
                                               Stat::Stability};

struct StatFigure {
    float fill;
    const char* text;
};
// What a stat bar shows for a rifle. Rifle 0's figures follow the part that drives each stat
// (ammunition, muzzle, scope, magazine) at `level`; the others are fixed and ignore it.
StatFigure Figure(int rifle, Stat stat, int level);
// The part that drives a stat of the starter rifle.
Part DriverOf(Stat stat);
// The figure shown for a stat with the stored part levels.
StatFigure ShownFigure(int rifle, Stat stat);

}  // namespace game::armoury
