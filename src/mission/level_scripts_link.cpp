/*
 * Keeps one unowned pointer that Register overwrites and Get returns, null until something
 * registers.
 */
#include "mission/level_scripts_link.h"

namespace game {

namespace {
const LevelScriptsLink* registered = nullptr;
}

const LevelScriptsLink* LevelScriptsLink::Get() {
    return registered;
}

void LevelScriptsLink::Register(const LevelScriptsLink* link) {
    registered = link;
}

}  // namespace game
