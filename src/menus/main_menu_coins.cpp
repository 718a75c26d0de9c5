// MainMenu: the welcome gift, the free-coin offers and the coin packs.
#include "bridges/ad_calls.h"
#include "bridges/ads_manager.h"
#include "bridges/scene_ads.h"
#include "core/coin_balance.h"
#include "core/stored_keys.h"
#include "engine/platform/analytics.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/platform/url_opener.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/time.h"
#include "engine/runtime/transform.h"
#include "menus/main_menu.h"

namespace game {

namespace {

// The ad manager settles a pending free-coin link when the game is left and when it is back.
[[maybe_unused]] const bool kFreeCoinLinkRegistered = [] {
    // Registration runs during static initialisation, before a menu has started, so each lambda
    // looks up MainMenu::instance when it is called instead of keeping a pointer. The first one
    // tests for a null menu; the other two dereference instance directly, so they are valid only
    // once the first has returned true.
    _ads_manager::SetFreeCoinLink({
        [] {
            const MainMenu* menu = MainMenu::instance.Get();
            return menu && menu->free_coins_panel && menu->free_coins_panel->activeInHierarchy() &&
                   (menu->isyoutube || menu->isfacebook || menu->ishare);
        },
        [] { MainMenu::instance->InitilizeFreeCoinTimer(); },
        [] { MainMenu::instance->FinalFreeCoinTimer(); },
    });
    return true;
}();

// Coins move in steps of this size, so a total handed to the step methods should be a multiple of
// it. The welcome gift of 2000 takes 200 steps.
constexpr int kCoinStep = 10;
constexpr int kWelcomeGift = 2000;
constexpr float kCoinStepDelay = 0.002f;
constexpr float kCoinLightDelay = 0.15f;
constexpr float kGiftCloseDelay = 1.5f;
// Index of the last child DoAnimation lights, so AnimatedCoinObject needs at least ten children;
// Child throws on a missing one.
constexpr int kLastGiftCoin = 9;
constexpr float kResultPanelSeconds = 2;
constexpr float kFailedMessageSeconds = 3;
constexpr int kVideoChannelReward = 5000;
constexpr int kSocialPageReward = 1000;
constexpr int kShareReward = 1000;
constexpr const char* kCollectText = "Collect your reward ";
constexpr const char* kCoinsText = " coins";
constexpr const char* kSorryText = "We are sorry, something went wrong";

// Turns a missing child into an exception that names the parent object, so callers can use the
// returned reference without a null test.
engine::GameObject& Child(const engine::Ref<engine::GameObject>& go, int index) {
    engine::Transform* child = go->transform()->GetChild(index);
    if (!child) throw engine::MissingReference(go->Describe() + " has no child " + std::to_string(index));
    return *child->gameObject();
}

engine::Text& TextOn(engine::GameObject& go) {
    engine::Text* text = go.GetComponentInChildren<engine::Text>(true);
    if (!text) throw engine::MissingReference(go.Describe() + " has no text");
    return *text;
}

}  // namespace

// Reads the stored balance and writes the sum back. No copy is kept in the menu, so a display has
// to read the key again after a payment, as AddCoinsToReward does.
void MainMenu::AddCoins(int amount) {
    engine::Prefs::SetInt(keys::coins, engine::Prefs::GetInt(keys::coins) + amount);
}

// ---- welcome gift ------------------------------------------------------------------------------

void MainMenu::AddCoinsToReward() {
    // The gift is paid once: a second press of collect, or a press after the last step, adds nothing.
    if (num_coin_add >= kWelcomeGift) return;
    // One step pays 10 coins and then reschedules itself until num_coin_add reaches 2000. The
    // counter is static, so it keeps its value when the menu object is replaced within the same
    // run.
    AddCoins(kCoinStep);
    reward_TopBarScore->SetText(std::to_string(engine::Prefs::GetInt(keys::coins)));
    num_coin_add += kCoinStep;
    engine::Prefs::SetInt(keys::user_first_time, 1);
    // The IsInvoking test keeps a single chain going: a press while a step is pending pays its own
    // step but starts no second timer. The total still stops at 2000, because each call checks the
    // counter first.
    if (num_coin_add < kWelcomeGift && !IsInvoking("AddCoinsToReward")) Invoke("AddCoinsToReward", kCoinStepDelay);
}

// Starts two independent timers: the close after 1.5 s and the coin lights from 0.15 s on.
// Starting from CoinNumber 0, ten lights at 0.15 s each also take 1.5 s, so changing one delay
// calls for a look at the other.
void MainMenu::RewardPanelClose() {
    Invoke("RewardPanelClose2", kGiftCloseDelay);
    AnimatedCoinObject->SetActive(true);
    Child(AnimatedCoinObject, 0).SetActive(true);
    Invoke("DoAnimation", kCoinLightDelay);
    engine::Analytics::SendEvent("first_reward_complete_V34", "complete", 1);
}

// Lights the child at CoinNumber and reschedules itself until index 9 is lit. CoinNumber stays at
// 9 afterwards and is shared with ad_coins_anim.
void MainMenu::DoAnimation() {
    Child(AnimatedCoinObject, CoinNumber).SetActive(true);
    if (CoinNumber < kLastGiftCoin) {
        CoinNumber += 1;
        Invoke("DoAnimation", kCoinLightDelay);
    }
}

void MainMenu::RewardPanelClose2() {
    RewardPanel->SetActive(false);
    AnimatedCoinObject->SetActive(false);
}

// ---- free coins --------------------------------------------------------------------------------

void MainMenu::free_coins_fun() {
    // While this is set, OpenShop and CloseShop leave shopflag alone, because the shop then lies
    // over a page other than the main one.
    not_on_mainmenu = true;
    PlayClick();
    MainPanel->SetActive(false);
    Top_Bar->SetActive(true);
    BackString = "ExtraCoins";
    free_coins_panel->SetActive(true);
}

// The offer flag goes up before the link opens, since the loss of focus that follows starts the
// timer only when a flag is already set.
void MainMenu::youtube_free_coins_fun() {
    isyoutube = true;
    engine::UrlOpener::Open(video_channel_link);
}

void MainMenu::facebook_free_coins_fun() {
    isfacebook = true;
    engine::UrlOpener::Open(social_page_link);
}

void MainMenu::shareit_free_coins_fun() {
    ishare = true;
    if (ShareApp* share = ShareApp::instance.Get())
        share->shareText();
    else
        engine::LogInfo("no share sheet in this build");
}

void MainMenu::free_coins() {
    if (!ads::ShowRewardedPanel(ads::kFreeCoinsReward)) engine::LogInfo("no ad manager: no free-coins video");
}

void MainMenu::OnApplicationFocus(bool focused) {
    // The ad manager, when the build has one, settles link offers on its own focus changes.
    if (ads::HasManager()) return;
    if (!free_coins_panel->activeInHierarchy() || !(isyoutube || isfacebook || ishare)) return;
    if (focused)
        FinalFreeCoinTimer();
    else
        InitilizeFreeCoinTimer();
}

void MainMenu::InitilizeFreeCoinTimer() {
    // The unscaled clock goes on while the game is in the background.
    startTime = engine::Time::unscaledTime();
}

// Pays no coins itself: it leaves the amount in coins_val_onfreecoins for ad_coins to pay out. The
// flag comes in by reference so that the caller's own member is cleared.
void MainMenu::RewardOffer(bool& flag, const char* key, engine::Ref<engine::Button>& own, int reward) {
    // The key has to be written before the checks below. They read it back as 1 and so leave the
    // button just disabled as it is.
    engine::Prefs::SetInt(key, 1);
    own->SetInteractable(false);
    flag = false;
    free_btn->SetInteractable(true);
    if (engine::Prefs::GetInt(keys::youtubeClicked) == 0) youtube_btn->SetInteractable(true);
    if (engine::Prefs::GetInt(keys::FacebookClicked) == 0) fb_btn->SetInteractable(true);
    if (engine::Prefs::GetInt(keys::SHARECLICKED) == 0) share_btn->SetInteractable(true);
    coins_val_onfreecoins = reward;
}

void MainMenu::FinalFreeCoinTimer() {
    if (!(isyoutube || isfacebook || ishare)) return;
    endTime = engine::Time::unscaledTime();
    // The time away must exceed the limit: with mainTIme at 5, exactly 5 seconds fails and 5.1
    // earns the reward. One offer is rewarded per return, tested in the order video channel,
    // social page, share.
    if (endTime - startTime > mainTIme) {
        if (isyoutube)
            RewardOffer(isyoutube, keys::youtubeClicked, youtube_btn, kVideoChannelReward);
        else if (isfacebook)
            RewardOffer(isfacebook, keys::FacebookClicked, fb_btn, kSocialPageReward);
        else
            RewardOffer(ishare, keys::SHARECLICKED, share_btn, kShareReward);
        free_coins_reward_complete();
    } else {
        isyoutube = isfacebook = ishare = false;
        free_coins_reward_failed();
    }
}

void MainMenu::free_coins_reward_complete() {
    free_coins_result_panel->SetActive(true);
    TextOn(Child(free_coins_result_panel, 1))
        .SetText(kCollectText + std::to_string(coins_val_onfreecoins) + kCoinsText);
    // Shows the collect button again, as free_coins_reward_failed hides it. No close is scheduled
    // here; free_coins_reward_panel_off_anim does that.
    Child(free_coins_result_panel, 2).SetActive(true);
}

// Hides the collect button, since there is nothing to pay out, and lets the panel close itself
// after 3 seconds.
void MainMenu::free_coins_reward_failed() {
    free_coins_result_panel->SetActive(true);
    TextOn(Child(free_coins_result_panel, 1)).SetText(kSorryText);
    Child(free_coins_result_panel, 2).SetActive(false);
    Invoke("free_coins_reward_panel_off", kFailedMessageSeconds);
}

void MainMenu::free_coins_reward_panel_off_anim() {
    money_of_reward_freecoins->SetActive(true);
    // The welcome gift's animation shares this counter and leaves it at 9, so without the reset
    // the coins would start lighting from that child.
    CoinNumber = 0;
    Invoke("ad_coins_anim", kCoinLightDelay);
    // A second press during a payout must not start a second chain, which would advance c_val
    // twice as fast.
    if (!IsInvoking("ad_coins")) Invoke("ad_coins", kCoinStepDelay);
    Invoke("free_coins_reward_panel_off", kResultPanelSeconds);
}

// Counts first and pays after. For a reward of 1000, calls 1 to 100 pay 10 coins each and bring
// c_val to 1000; call 101 makes it 1010, pays nothing and zeroes both counters. With no reward
// waiting, the first call ends the same way and pays nothing.
void MainMenu::ad_coins() {
    c_val += kCoinStep;
    if (coins_val_onfreecoins >= c_val) {
        AddCoins(kCoinStep);
        Invoke("ad_coins", kCoinStepDelay);
    } else {
        coins_val_onfreecoins = 0;
        c_val = 0;
    }
}

// Lights one child per call. Once CoinNumber equals the child count, the final call switches them
// all off again, so the next payout starts with dark coins.
void MainMenu::ad_coins_anim() {
    engine::Transform* coins = money_of_reward_freecoins->transform();
    if (CoinNumber < coins->childCount()) {
        coins->GetChild(CoinNumber)->gameObject()->SetActive(true);
        CoinNumber += 1;
        Invoke("ad_coins_anim", kCoinLightDelay);
        return;
    }
    for (int i = 0; i < coins->childCount(); ++i) coins->GetChild(i)->gameObject()->SetActive(false);
}

void MainMenu::free_coins_reward_panel_off() {
    money_of_reward_freecoins->SetActive(false);
    free_coins_result_panel->SetActive(false);
}

// ---- coin packs --------------------------------------------------------------------------------

void MainMenu::RequestCoinPack(int pack) {
    if (coinPackPayments_.empty())
        for (int coins : {5000, 10000, 15000})
            // The payment goes to the stored balance, so it lands even if the menu is gone by then.
            coinPackPayments_.push_back([coins] { coin_balance::Add(coins); });
    // The pack number is the position in the list above: 0 for 5000, 1 for 10000, 2 for 15000.
    // Another number makes at() throw. The list is not changed after it is filled, so this
    // reference stays valid.
    const ads::Callback& pay = coinPackPayments_.at(pack);
    // Without an ad bridge (a scene run on its own) the pack is granted at once.
    if (!ads::RequestRewardVideo(pay)) pay();
}

void MainMenu::in_app_5000() {
    RequestCoinPack(0);
}
void MainMenu::in_app_10000() {
    RequestCoinPack(1);
}
void MainMenu::in_app_15000() {
    RequestCoinPack(2);
}
// Credits the stored balance directly, without the ad request that in_app_5000 goes through.
void MainMenu::add_coins_5000() {
    AddCoins(5000);
}
void MainMenu::add_coins_10000() {
    AddCoins(10000);
}
void MainMenu::add_coins_15000() {
    AddCoins(15000);
}

}  // namespace game
