/*
 * Start resets the time scale, the first-run volumes and the two counters, then two timed calls
 * follow: MyFun picks the target scene from stored progress and load_lvl opens it. The choice
 * passes between them in _scene_index. MyFun therefore has to run before either loading method.
 */
#include "menus/new_splash_script.h"

#include "core/scene_names.h"
#include "core/stored_keys.h"
#include "engine/platform/analytics.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/scene_manager.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/time.h"
#include "mission/loading_progress.h"

namespace game {

ENGINE_REGISTER_COMPONENT(NewSplashScript)
int NewSplashScript::a = 0;
int NewSplashScript::b = 0;
ENGINE_STATIC_FIELD(NewSplashScript, a);
ENGINE_STATIC_FIELD(NewSplashScript, b);

namespace {
constexpr float kDecisionDelay = 2;
constexpr float kLoadDelay = 1;

// The stored flag makes this a one-time write, so volumes the player changes later survive the
// next launch.
void StoreFirstVolumes() {
    if (engine::Prefs::GetInt(keys::sounds_firsttime) != 0) return;
    engine::Prefs::SetFloat(keys::music, 1.0f);
    engine::Prefs::SetFloat(keys::sound, 1.0f);
    engine::Prefs::SetInt(keys::sounds_firsttime, 1);
}
}  // namespace

void NewSplashScript::Start() {
    engine::Time::SetTimeScale(1);
    StoreFirstVolumes();
    a = 0;
    b = 0;
    Invoke("MyFun", kDecisionDelay);
}

void NewSplashScript::MyFun() {
    bg_panel->SetActive(true);
    // Either key marks a returning player; user is then written as well, so it alone settles the
    // next launch.
    if (engine::Prefs::GetInt(keys::user) != 0 || engine::Prefs::GetInt(keys::Tutorial_lvl1) != 0) {
        engine::Prefs::SetInt(keys::user, 1);
        loading_panel->SetActive(true);
        _scene_index = names::kMenuSceneIndex;
    } else {
        engine::Prefs::SetInt(keys::level_num1, 0);
        engine::Prefs::SetInt(keys::level_num, 0);
        loading_panel->SetActive(true);
        _scene_index = names::kMyLevelsSceneIndex;
        engine::Analytics::SendEvent("Level_1_start_v34", "start", 1);
    }
    // The loading panel is already up and stays for this second before the scene changes.
    Invoke("load_lvl", kLoadDelay);
}

void NewSplashScript::load_lvl() {
    engine::SceneManager::LoadScene(_scene_index);
}

void NewSplashScript::_start_loading() {
    StartCoroutine(LoadSceneWithProgress(_scene_index, _loading_bar, _loading_percentage, false));
}

}  // namespace game
