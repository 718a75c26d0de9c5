#pragma once
// What the game stores the first time it starts, whatever scene it starts in: the music and
// sound-effect volumes at full, so that a fresh install is not silent.

namespace game {

// Stores "music" = "sound" = 1.0 and "sounds_firsttime" = 1 unless "sounds_firsttime" is already
// set; a player's own volumes are never touched.
void StoreFirstStartValues();

}  // namespace game
