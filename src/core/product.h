#pragma once
// The game's name as the engine uses it: the window's title, the data folder
// (~/.local/share/kestrune) and the environment variables KESTRUNE_DATA_DIR and KESTRUNE_LOG.
// Every program of the game names it first thing, before anything logs or looks for its data.
#include "engine/platform/product.h"

namespace game {

inline engine::Product KestruneProduct() {
    return {"Kestrune", "kestrune", "KESTRUNE"};
}
inline void NameTheProduct() {
    engine::SetProduct(KestruneProduct());
}

}  // namespace game
