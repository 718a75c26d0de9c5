/*
 * Activates Blast on start if Gun::HeadshotCounter is zero; one counted head shot prevents it.
 */
#include "characters/level_scripts/level23_body_hit_blast_on_ragdoll.h"

#include "shooting/rifle/gun.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Level23BodyHitBlastOnRagdoll)

void Level23BodyHitBlastOnRagdoll::Start() {
    if (Gun::HeadshotCounter == 0) Blast->SetActive(true);
}

}  // namespace game
