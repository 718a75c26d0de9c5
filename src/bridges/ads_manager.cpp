/*
 * Keeps one ad manager alive across scenes, runs its reward pop-up and reacts to focus changes.
 * _show_rewarded_panel stores the reward kind with an optional payment, and GetReward closes the
 * pop-up and pays that kind through PayReward. Other areas hook in with SetKindPayment and
 * SetFreeCoinLink, whose functions are held apart from any instance and so can be registered
 * before a manager exists.
 */
#include "bridges/ads_manager.h"

#include "bridges/ad_calls.h"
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

namespace game {

ENGINE_REGISTER_COMPONENT(_ads_manager)
engine::Ref<_ads_manager> _ads_manager::_instance;
ENGINE_STATIC_FIELD(_ads_manager, _instance);

namespace {
constexpr int kFreeCoins = 1000;

// Built on first use, so a registration made during static initialisation also finds a finished
// map.
std::map<int, ads::Callback>& KindPayments() {
    static std::map<int, ads::Callback> payments;
    return payments;
}

_ads_manager::FreeCoinLink& RegisteredFreeCoinLink() {
    static _ads_manager::FreeCoinLink link;
    return link;
}
}  // namespace

void _ads_manager::SetKindPayment(int kind, ads::Callback pay) {
    KindPayments()[kind] = std::move(pay);
}

void _ads_manager::SetFreeCoinLink(FreeCoinLink link) {
    RegisteredFreeCoinLink() = std::move(link);
}

_ads_manager* _ads_manager::Instance() {
    if (_ads_manager* m = _instance.Get()) return m;
    // Covers a call that comes before the manager's own Awake has registered it.
    for (engine::Scene* scene : engine::Engine::Current().loadedScenes())
        for (engine::GameObject* root : scene->roots())
            if (auto* m = root->GetComponentInChildren<_ads_manager>(true)) {
                _instance = m;
                engine::DontDestroyOnLoad(root);
                return m;
            }
    return nullptr;
}

// A manager that Instance() has already registered matches neither branch and stays; a further one
// destroys its object.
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
    // An empty payment is stored too, so one left from an earlier opening of the same kind is not
    // used again.
    onReward_[a] = std::move(onReward);
}

void _ads_manager::GetReward() {
    // Child 1 is the pop-up's take button; hiding it first means a second press cannot pay twice.
    if (!rewarded_panel->activeSelf()) return;
    if (engine::Transform* take = rewarded_panel->transform()->GetChild(1)) take->gameObject()->SetActive(false);
    // Closed before paying, so that a payment which opens the pop-up again does not have it closed
    // behind it.
    rewarded_panel->SetActive(false);
    PayReward(rewardCounter);
}

// Pays from the first source that applies: the payment given at opening, the built-in coins for
// kind 1, then the payment registered for the kind. Kind 1 without a payment of its own adds 1000
// coins; kind 3 runs what SetKindPayment stored for 3, or nothing.
void _ads_manager::PayReward(int kind) {
    auto given = onReward_.find(kind);
    // A copy, so the payment may open the same kind again and replace the stored entry while it
    // runs.
    ads::Callback pay = given != onReward_.end() ? given->second : ads::Callback{};
    if (kind == ads::kFreeCoinsReward || kind == ads::kCompleteReward)
        engine::Time::SetTimeScale(1);
    if (kind == ads::kCompleteReward) rewarded_comp_ad_check = true;
    if (pay) {
        pay();
        return;
    }
    if (kind == ads::kFreeCoinsReward) {
        coin_balance::Add(kFreeCoins);
        return;
    }
    auto registered = KindPayments().find(kind);
    if (registered != KindPayments().end() && registered->second) registered->second();
}

bool _ads_manager::FreeCoinLinkPending() const {
    // Outside the menu scene no offer counts as pending, whatever the registered function would
    // say.
    if (engine::SceneManager::GetActiveScene().buildIndex() != names::kMenuSceneIndex) return false;
    const FreeCoinLink& link = RegisteredFreeCoinLink();
    return link.pending && link.pending();
}

void _ads_manager::OnApplicationFocus(bool focused) {
    // Keeps a duplicate that is about to be destroyed from running the link hooks a second time.
    if (_instance.Get() != this) return;
    if (!focused) {
        engine::AudioSource::PauseAll();
        if (FreeCoinLinkPending() && RegisteredFreeCoinLink().left) RegisteredFreeCoinLink().left();
        return;
    }
    if (FreeCoinLinkPending() && RegisteredFreeCoinLink().returned)
        RegisteredFreeCoinLink().returned();
    engine::AudioSource::ResumeAll();
}

}  // namespace game
