#pragma once
// Which part the level selection advises upgrading before the next mission, from the progress
// ("level_complete") and the bought part levels: the recommendation text and highlights, the
// shortcut's plan (which parts to open and how far to browse), and the part icons' layout.
#include "menus/armoury_tables.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace game::advice {

using armoury::Part;
using Levels = std::array<int, 4>;  // bought level of scope, muzzle, magazine, ammunition

struct Recommendation {
    std::string text;  // empty when no rule holds
    std::vector<Part> highlights;
};
// The start-up rules, in table order: the last rule that holds gives the text, highlights add up.
Recommendation StartUp(const Levels& levels, int levelComplete);

struct ShortcutStep {
    Part part;
    int rightPresses;  // browse steps from the first level model to the level to buy
};
// The shortcut's plan: every rule whose condition holds, in table order.
std::vector<ShortcutStep> Shortcut(const Levels& levels, int levelComplete);

// The part icons: zoom, magazine, range, damage.
enum class Icon { Zoom, Magazine, Range, Damage };
inline constexpr std::array<Icon, 4> kIcons = {Icon::Zoom, Icon::Magazine, Icon::Range,
                                               Icon::Damage};

struct IconState {
    bool shown = false;
    int slot = 0;                 // 1..4 when shown
    std::optional<bool> marker1;  // set when the marker is shown or hidden; else left as it is
    std::optional<bool> marker2;
};
// The icons for the equipped rifle and progress; nothing when they are left as they are (an icon
// neither shown nor listed as hidden keeps its state: `touched` false).
struct IconLayout {
    std::array<IconState, 4> icons;
    std::array<bool, 4> touched{};
};
std::optional<IconLayout> Icons(int rifle, int levelComplete, const Levels& levels);

// The stored part levels.
Levels StoredLevels();

}  // namespace game::advice
