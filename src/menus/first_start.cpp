/*
 * Seeds both volumes and then the marker; a nonzero marker makes a later call return before it
 * writes anything.
 */
#include "menus/first_start.h"

#include "core/stored_keys.h"
#include "engine/platform/prefs.h"

namespace game {

void StoreFirstStartValues() {
    if (engine::Prefs::GetInt(keys::sounds_firsttime) != 0) return;
    engine::Prefs::SetFloat(keys::music, 1.0f);
    engine::Prefs::SetFloat(keys::sound, 1.0f);
    engine::Prefs::SetInt(keys::sounds_firsttime, 1);
}

}  // namespace game
