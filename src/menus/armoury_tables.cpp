/*
 * Holds the armoury's fixed tables and the lookups into them. For a stat on screen, ShownFigure
 * asks DriverOf for the part, StoredLevel for its level in the preferences, and Figure for the
 * table entry. The tables are indexed by enum value, so their rows must keep the order of Part and
 * Stat.
 */
#include "menus/armoury_tables.h"

#include "core/stored_keys.h"
#include "engine/platform/prefs.h"

#include <algorithm>

namespace game::armoury {

namespace {

constexpr std::array<int, kRifles> kRiflePrices = {0,      300000, 300000, 300000,
                                                   600000, 600000, 600000};

// One row per Part in enum order, since Info casts the part to an index without a range check.
const std::array<PartInfo, 4> kPartInfo = {{
    {"Scope", keys::GunScope1, {4000, 9000, 14000}, "TavrinScope", {0, 0.05f, -0.2f}},
    {"Muzzle", keys::GunMuzzle1, {7000, 14000, 21000}, "TavrinMuzzle", {-0.23f, -0.08f, -0.64f}},
    {"Magazine", keys::GunMagazine1, {5000, 10000, 15000}, "TavrinMagazine", {0, 0, -0.3f}},
    {"Ammo", keys::GunAmmo1, {8000, 16000, 24000}, "TavrinAmmo", {0.05f, 0.25f, -0.36f}},
}};

// Rifle 0 by level, per stat in the order of kStats.
const std::array<std::array<StatFigure, 4>, 4> kStarter = {{
    {{{0.30f, "45%"}, {0.35f, "60%"}, {0.40f, "60%"}, {0.55f, "90%"}}},
    {{{0.35f, "25 ft"}, {0.48f, "50 ft"}, {0.58f, "75 ft"}, {0.78f, "90 ft"}}},
    {{{0.50f, "1x"}, {0.60f, "3x"}, {0.70f, "4x"}, {0.80f, "5x"}}},
    {{{0.20f, "2"}, {0.30f, "3"}, {0.40f, "4"}, {0.50f, "4"}}},
}};

// Rifles 1..6, per stat in the order of kStats.
const std::array<std::array<StatFigure, 4>, 6> kFixed = {{
    {{{0.63f, "60%"}, {0.70f, "90ft"}, {0.60f, "5X"}, {0.80f, "4"}}},
    {{{0.80f, "75%"}, {0.50f, "95ft"}, {0.60f, "7X"}, {0.90f, "6"}}},
    {{{0.40f, "65%"}, {0.55f, "50ft"}, {0.80f, "5X"}, {0.90f, "5"}}},
    {{{0.56f, "78%"}, {0.89f, "79ft"}, {0.76f, "4X"}, {0.55f, "7"}}},
    {{{0.58f, "85%"}, {0.85f, "79ft"}, {0.76f, "6X"}, {0.60f, "7"}}},
    {{{0.50f, "65%"}, {0.80f, "100ft"}, {0.79f, "5X"}, {0.90f, "5"}}},
}};

}  // namespace

// An unknown rifle also gives 0, the same answer as for rifle 0.
int RiflePrice(int rifle) {
    return rifle >= 0 && rifle < kRifles ? kRiflePrices[static_cast<size_t>(rifle)] : 0;
}

const PartInfo& Info(Part part) {
    return kPartInfo[static_cast<size_t>(part)];
}

// Prices start at level 1, so muzzle level 2 reads prices[1], 14000.
int PartPrice(Part part, int level) {
    if (level < 1 || level > kTopLevel) return 0;
    return Info(part).prices[static_cast<size_t>(level - 1)];
}

int StoredLevel(Part part) {
    // A stored 7 becomes 3 and a stored -1 becomes 0.
    return std::clamp(engine::Prefs::GetInt(Info(part).key), 0, kTopLevel);
}

Part DriverOf(Stat stat) {
    switch (stat) {
        case Stat::Damage:
            return Part::Ammo;
        case Stat::Range:
            return Part::Muzzle;
        case Stat::MaxZoom:
            return Part::Scope;
        case Stat::Stability:
            return Part::Magazine;
    }
    // Reached just for a value outside the enum.
    return Part::Scope;
}

// Starter figures are indexed by stat, then level: damage at level 2 is 0.40 and "60%". Rifle
// numbers out of range use them too.
StatFigure Figure(int rifle, Stat stat, int level) {
    const auto s = static_cast<size_t>(stat);
    if (rifle <= 0 || rifle >= kRifles)
        return kStarter[s][static_cast<size_t>(std::clamp(level, 0, kTopLevel))];
    // Indexed by rifle, then stat, with rifle 1 in row 0: rifle 3's range is kFixed[2][1], 0.55
    // and "50ft".
    return kFixed[static_cast<size_t>(rifle - 1)][s];
}

StatFigure ShownFigure(int rifle, Stat stat) {
    return Figure(rifle, stat, StoredLevel(DriverOf(stat)));
}

}  // namespace game::armoury
