#include "bridges/ads_manager.h"

#include "core/coin_balance.h"
#include "core/scene_names.h"
#include "core/stored_keys.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/scene_manager.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/time.h"
#include "engine/runtime/transform.h"
#include "menus/main_menu.h"
#include "mission/game_stat.h"

namespace game {

ENGINE_REGISTER_COMPONENT(_ads_manager)
engine::Ref<_ads_manager> _ads_manager::_instance;
ENGINE_STATIC_FIELD(_ads_manager, _instance);

namespace {
constexpr int kFreeCoinsKind = 1;
constexpr int kCompleteKind = 2;
constexpr int kSkipKind = 3;
constexpr int kFreeCoins = 1000;
}  // namespace

_ads_manager* _ads_manager::Instance() {
    if (_ads_manager* m = _instance.Get()) return m;
    for (engine::Scene* scene : engine::Engine::Current().loadedScenes())
        for (engine::GameObject* root : scene->roots())
            if (auto* m = root->GetComponentInChildren<_ads_manager>(true)) {
                _instance = m;
                engine::DontDestroyOnLoad(root);
                return m;
            }
    return nullptr;
}

void _ads_manager::Awake() {
    if (!_instance) {
        _instance = this;
        engine::DontDestroyOnLoad(gameObject()->transform()->root()->gameObject());
    } else if (_instance.Get() != this) {
        engine::Destroy(gameObject());
    }
    rewardCounter = 0;
}

void _ads_manager::Start() {
    engine::Prefs::SetInt(keys::ad_lvlsec_val, 0);
}

void _ads_manager::_show_rewarded_panel(int a) {
    _show_rewarded_panel(a, {});
}

void _ads_manager::_show_rewarded_panel(int a, ads::Callback onReward) {
    rewarded_panel->SetActive(true);
    rewardCounter = a;
    onReward_[a] = std::move(onReward);
}

void _ads_manager::GetReward() {
    // Child 1 is the pop-up's take button; hiding it first means a second press cannot pay twice.
    if (!rewarded_panel->activeSelf()) return;
    if (engine::Transform* take = rewarded_panel->transform()->GetChild(1)) take->gameObject()->SetActive(false);
    rewarded_panel->SetActive(false);
    PayReward(rewardCounter);
}

void _ads_manager::PayReward(int kind) {
    auto given = onReward_.find(kind);
    ads::Callback pay = given != onReward_.end() ? given->second : ads::Callback{};
    if (kind == kFreeCoinsKind || kind == kCompleteKind) engine::Time::SetTimeScale(1);
    if (kind == kCompleteKind) rewarded_comp_ad_check = true;
    if (pay) {
        pay();
        return;
    }
    switch (kind) {
        case kFreeCoinsKind:
            coin_balance::Add(kFreeCoins);
            break;
        case kCompleteKind:
            GameStat::instance->AddCoinsToReward_complete_panel();
            break;
        case kSkipKind:
            GameStat::instance->skip_level_reward_return();
            break;
        default:
            break;
    }
}

bool _ads_manager::FreeCoinLinkPending() const {
    if (engine::SceneManager::GetActiveScene().buildIndex() != names::kMenuSceneIndex) return false;
    MainMenu* menu = MainMenu::instance.Get();
    return menu && menu->free_coins_panel && menu->free_coins_panel->activeInHierarchy() &&
           (menu->isyoutube || menu->isfacebook || menu->ishare);
}

void _ads_manager::OnApplicationFocus(bool focused) {
    if (_instance.Get() != this) return;
    if (!focused) {
        engine::AudioSource::PauseAll();
        if (FreeCoinLinkPending()) MainMenu::instance->InitilizeFreeCoinTimer();
        return;
    }
    if (FreeCoinLinkPending()) MainMenu::instance->FinalFreeCoinTimer();
    engine::AudioSource::ResumeAll();
}

}  // namespace game
