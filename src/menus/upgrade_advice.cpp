/*
 * Turns progress and bought part levels into upgrade advice. One rule table feeds both StartUp,
 * which gives a text and highlights, and Shortcut, which gives the parts to open; each reads its
 * own threshold column, so the two can differ for the same progress. Icons does not use that
 * table: it picks a fixed layout by rifle and progress, with a few markers depending on part
 * levels. Levels come in as an argument, and StoredLevels builds that array from the stored values
 * in the order LevelOf indexes it.
 */
#include "menus/upgrade_advice.h"

namespace game::advice {

namespace {

// A rule needs the part at exactly `level`, not at or above it. The table has one row per part for
// each of the levels 0 to 2, so at most one rule per part holds and a part at level 3 gets none.
// An unbought scope at progress 2 shows the two thresholds at work: Shortcut lists it, StartUp
// stays silent until 3.
struct Rule {
    Part part;
    int level;         // the bought level the rule is for
    int startFrom;     // the start-up rule holds from this "level_complete" on; -1 never
    bool highlight;    // the start-up rule highlights the part
    int shortcutFrom;  // the shortcut opens the part from this "level_complete" on
};

// "> x" is written as "from x + 1".
constexpr std::array<Rule, 12> kRules = {{
    {Part::Scope, 0, 3, false, 2},
    {Part::Scope, 1, 10, true, 10},
    {Part::Scope, 2, 18, true, 18},
    {Part::Magazine, 0, 6, true, 6},
    {Part::Magazine, 1, 13, true, 13},
    {Part::Magazine, 2, 24, true, 24},
    {Part::Muzzle, 0, 8, true, 8},
    {Part::Muzzle, 1, 16, true, 16},
    {Part::Muzzle, 2, 28, true, 28},
    {Part::Ammo, 0, 14, true, 14},
    {Part::Ammo, 1, 30, true, 30},
    {Part::Ammo, 2, -1, false, 24},
}};

const char* TextOf(Part part) {
    switch (part) {
        case Part::Scope:
            return "It is recommend to upgrade your gun's  Scope";
        case Part::Magazine:
            return "It is recommend to upgrade your gun's  Magazine";
        case Part::Muzzle:
            return "It is recommend to upgrade your gun's  Muzzle to increase the Range";
        case Part::Ammo:
            return "It is recommend to upgrade your gun's  Ammo to increase the Damage";
    }
    return "";
}

// Relies on the numeric values of Part following the order of Levels: scope, muzzle, magazine,
// ammunition.
int LevelOf(const Levels& levels, Part part) {
    return levels[static_cast<size_t>(part)];
}

// An omitted marker is nullopt and keeps its state; hiding one takes an explicit false. Placed(1,
// true, false) shows the first marker and hides the second, while Placed(1, std::nullopt, true)
// shows the second and leaves the first alone.
IconState Placed(int slot, std::optional<bool> m1 = std::nullopt,
                 std::optional<bool> m2 = std::nullopt) {
    return {true, slot, m1, m2};
}

}  // namespace

Recommendation StartUp(const Levels& levels, int levelComplete) {
    Recommendation out;
    for (const Rule& rule : kRules) {
        // The sign test is needed because -1 would otherwise count as reached at any progress from
        // 0 up.
        if (rule.startFrom < 0 || LevelOf(levels, rule.part) != rule.level ||
            levelComplete < rule.startFrom)
            continue;
        // A later row overwrites the text, so the order of kRules decides which part is named.
        // With all levels 0 and progress 8, the scope, magazine and muzzle rows hold: the text is
        // the muzzle's, and the highlights are magazine and muzzle, since the scope's row has its
        // highlight off.
        out.text = TextOf(rule.part);
        if (rule.highlight) out.highlights.push_back(rule.part);
    }
    return out;
}

std::vector<ShortcutStep> Shortcut(const Levels& levels, int levelComplete) {
    std::vector<ShortcutStep> steps;
    // There is no "never" value in this column: a negative shortcutFrom would hold from progress 0
    // on.
    for (const Rule& rule : kRules)
        if (LevelOf(levels, rule.part) == rule.level && levelComplete >= rule.shortcutFrom)
            steps.push_back({rule.part, rule.level + 1});
    return steps;
}

std::optional<IconLayout> Icons(int rifle, int levelComplete, const Levels& levels) {
    IconLayout layout;
    // An icon that is not passed through here keeps `touched` false, as Damage does at progress
    // 15.
    auto set = [&](Icon icon, IconState state) {
        layout.icons[static_cast<size_t>(icon)] = state;
        layout.touched[static_cast<size_t>(icon)] = true;
    };
    // A hidden icon still counts as touched, which tells it apart from one to be left alone; its
    // markers stay unset.
    auto hide = [&](std::initializer_list<Icon> icons) {
        for (const Icon icon : icons) set(icon, IconState{});
    };
    // This rifle gets all four icons at any progress, in the order of kIcons: zoom in slot 1 up to
    // damage in slot 4.
    if (rifle == 1) {
        for (int i = 0; i < 4; ++i) set(kIcons[static_cast<size_t>(i)], Placed(i + 1, true));
        return layout;
    }
    if (rifle != 0 || levelComplete < 0 || levelComplete > 16) return std::nullopt;

    const int scope = LevelOf(levels, Part::Scope), muzzle = LevelOf(levels, Part::Muzzle);
    const int magazine = LevelOf(levels, Part::Magazine), ammo = LevelOf(levels, Part::Ammo);
    using I = Icon;
    // A marker rule that depends on a part level: shown/hidden when the level says so, else
    // untouched.
    auto when = [](bool condition, bool value) {
        return condition ? std::optional<bool>(value) : std::nullopt;
    };
    switch (levelComplete) {
        case 0:
            set(I::Damage, Placed(1, true));
            set(I::Range, Placed(2, true));
            hide({I::Zoom, I::Magazine});
            break;
        case 1:
            set(I::Damage, Placed(1, true));
            set(I::Magazine, Placed(2, true));
            set(I::Zoom, Placed(3, true));
            hide({I::Range});
            break;
        case 2:
            set(I::Damage, Placed(1, true));
            set(I::Zoom, Placed(2, true));
            hide({I::Range, I::Magazine});
            break;
        case 3:
            set(I::Damage, Placed(1, true));
            set(I::Magazine, Placed(2, true));
            hide({I::Zoom, I::Range});
            break;
        case 4:
            set(I::Range, Placed(2, std::nullopt, true));
            set(I::Magazine, Placed(1, std::nullopt, when(magazine <= 1, false)));
            hide({I::Zoom, I::Damage});
            break;
        case 5:
            set(I::Damage, Placed(1, std::nullopt, true));
            set(I::Zoom, Placed(2, std::nullopt, true));
            hide({I::Range, I::Magazine});
            break;
        // The range icon's second marker follows the muzzle: shown at level 0, hidden at 1, left
        // as it is from 2 on.
        case 6:
            set(I::Zoom, Placed(1, std::nullopt, true));
            set(I::Range,
                Placed(2, std::nullopt,
                       muzzle == 0 ? std::optional<bool>(true) : when(muzzle == 1, false)));
            hide({I::Magazine, I::Damage});
            break;
        case 7:
            set(I::Damage, Placed(1, std::nullopt, true));
            set(I::Range, Placed(2, std::nullopt, true));
            hide({I::Magazine, I::Zoom});
            break;
        // Damage takes slot 1 at any ammunition level and only its markers vary: level 0 shows the
        // second, level 1 shows the first and hides the second, higher levels touch neither.
        case 8:
            set(I::Zoom, Placed(2, true));
            set(I::Magazine, Placed(3, true));
            set(I::Damage, ammo == 1 ? Placed(1, true, false)
                                     : Placed(1, std::nullopt, when(ammo == 0, true)));
            hide({I::Range});
            break;
        case 9:
            set(I::Range, Placed(3, true));
            set(I::Magazine, Placed(2, true));
            set(I::Damage, Placed(1, true));
            hide({I::Zoom});
            break;
        // From scope level 2 the first marker replaces the second. Progress 12, 14 and 16 follow
        // the same pattern with the magazine, muzzle and ammunition levels.
        case 10:
            set(I::Range, Placed(2, true));
            set(I::Zoom, scope >= 2 ? Placed(1, true, false) : Placed(1, std::nullopt, true));
            hide({I::Magazine, I::Damage});
            break;
        case 11:
            set(I::Damage, Placed(1, true));
            set(I::Zoom, Placed(2, true));
            hide({I::Range, I::Magazine});
            break;
        case 12:
            set(I::Range, Placed(2, true));
            set(I::Magazine,
                magazine >= 2 ? Placed(1, true, false) : Placed(1, std::nullopt, true));
            hide({I::Zoom, I::Damage});
            break;
        case 13:
            set(I::Damage, Placed(1, true));
            set(I::Magazine, Placed(2, true));
            hide({I::Zoom, I::Range});
            break;
        case 14:
            set(I::Zoom, Placed(1, true));
            set(I::Range, muzzle >= 2 ? Placed(2, true, false) : Placed(2, std::nullopt, true));
            hide({I::Magazine, I::Damage});
            break;
        case 15:
            set(I::Magazine, Placed(1, true));
            set(I::Zoom, Placed(2, true));
            hide({I::Range});
            break;
        case 16:
            set(I::Zoom, Placed(2, true));
            set(I::Range, Placed(3, true));
            set(I::Damage, ammo >= 2 ? Placed(1, true, false) : Placed(1, std::nullopt, true));
            hide({I::Magazine});
            break;
        // The range check above lets through just 0 to 16, each with its own case; raising that
        // limit needs new cases here, or the added progress values return nothing.
        default:
            return std::nullopt;
    }
    return layout;
}

Levels StoredLevels() {
    return {armoury::StoredLevel(Part::Scope), armoury::StoredLevel(Part::Muzzle),
            armoury::StoredLevel(Part::Magazine), armoury::StoredLevel(Part::Ammo)};
}

}  // namespace game::advice
