/*
 * Opens the help link stored at the position of the current mission number.
 */
#include "mission/hint_on_level_fail.h"

#include "core/stored_keys.h"
#include "engine/platform/prefs.h"
#include "engine/platform/url_opener.h"

#include <stdexcept>
#include <string>

namespace game {

ENGINE_REGISTER_COMPONENT(HintOnLevelFail)

void HintOnLevelFail::OpenHint() {
    const int levelNum = engine::Prefs::GetInt(keys::level_num);
    // Indexing a vector does no range check, so it is done here: with three links, index 3 throws.
    if (levelNum < 0 || levelNum >= static_cast<int>(URL.size()))
        throw std::out_of_range("HintOnLevelFail.URL has no link for mission index " +
                                std::to_string(levelNum));
    engine::UrlOpener::Open(URL[levelNum]);
}

}  // namespace game
