/*
 * Holds one registered link as a plain pointer, which Register replaces without deleting.
 */
#include "mission/shooting_link.h"

namespace game {

namespace {
ShootingLink* registered = nullptr;
}

ShootingLink* ShootingLink::Get() {
    return registered;
}

void ShootingLink::Register(ShootingLink* link) {
    registered = link;
}

}  // namespace game
