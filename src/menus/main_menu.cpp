/*
 * Runs the menu scene as a set of panels switched on and off, with BackString naming the open page
 * and so deciding where Back leads. Start chooses the opening page and restores the volumes,
 * Update polls Escape and refreshes the coin texts, and BackKey closes pop-ups before it falls
 * through to Back or the quit question. Back and BackKey go by BackString and not_on_mainmenu
 * rather than by which page is visible, so a page change has to keep them in step with the panels.
 * Coins and one-time markers live in Prefs, and the static instance lets components such as
 * GunSelection reach the menu.
 */
#include "menus/main_menu.h"

#include "bridges/ad_calls.h"
#include "core/scene_names.h"
#include "core/stored_keys.h"
#include "core/tags.h"
#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/platform/analytics.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/random.h"
#include "engine/runtime/scene_manager.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/time.h"
#include "engine/runtime/transform.h"
#include "menus/armoury_display.h"
#include "menus/gun_selection.h"
#include "menus/upgradation_of_guns.h"
#include "mission/game_stat.h"
#include "shooting/bullet_camera/my_camera_follow.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MainMenu)
engine::Ref<MainMenu> MainMenu::instance;
int MainMenu::num_coin_add = 0;
int MainMenu::c_val = 0;
ENGINE_STATIC_FIELD(MainMenu, instance);
ENGINE_STATIC_FIELD(MainMenu, num_coin_add);
ENGINE_STATIC_FIELD(MainMenu, c_val);

namespace {

// The texts Back compares BackString with; an empty string stands for the main page.
// GunSelection::Equip writes "LevelSelection" as a literal, so a change of spelling here has to be
// made there too.
constexpr const char* kBackMainMenu = "mainmenu";
constexpr const char* kBackGunSelection = "GunSelection";
constexpr const char* kBackLevelSelection = "LevelSelection";
constexpr const char* kBackGunUpgradation = "GunUpgradation";
constexpr const char* kBackLevelUpgradation = "LevelUpgradation";
constexpr const char* kBackExtraCoins = "ExtraCoins";
constexpr size_t kTurntableRifles = 5;  // rifles 5 and 6 keep their own turntable state
const engine::Vector3 kShopCameraOffset{0.18f, 0.31f, -0.7f};

int Coins() {
    return engine::Prefs::GetInt(keys::coins);
}

bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go->activeSelf();
}

}  // namespace

void MainMenu::Reflect(engine::TypeBuilder<MainMenu>& t) {
    t.Field("MainPanel", &MainMenu::MainPanel)
        .Field("GunSelection", &MainMenu::GunSelection)
        .Field("LevelSelection", &MainMenu::LevelSelection)
        .Field("GunUpgradation", &MainMenu::GunUpgradation)
        .Field("free_coins_panel", &MainMenu::free_coins_panel)
        .Field("Top_Bar", &MainMenu::Top_Bar)
        .Field("money_buton", &MainMenu::money_buton)
        .Field("Guns", &MainMenu::Guns)
        .Field("ClickSound", &MainMenu::ClickSound)
        .Field("SettingPanel", &MainMenu::SettingPanel)
        .Field("QuitPanel", &MainMenu::QuitPanel)
        .Field("ShopPanel", &MainMenu::ShopPanel)
        .Field("MorePanel", &MainMenu::MorePanel)
        .Field("SorryPanel", &MainMenu::SorryPanel)
        .Field("RecommendPanel", &MainMenu::RecommendPanel)
        .Field("RewardPanel", &MainMenu::RewardPanel)
        .Field("gun_offeer_panel", &MainMenu::gun_offeer_panel)
        .Field("MusicOfMenu", &MainMenu::MusicOfMenu)
        .Field("gun_lookat_cam", &MainMenu::gun_lookat_cam)
        .Field("money_of_reward_freecoins", &MainMenu::money_of_reward_freecoins)
        .Field("AnimatedCoinObject", &MainMenu::AnimatedCoinObject)
        .Field("MenuScore", &MainMenu::MenuScore)
        .Field("TopBarScore", &MainMenu::TopBarScore)
        .Field("reward_TopBarScore", &MainMenu::reward_TopBarScore)
        .Field("MusicSlider", &MainMenu::MusicSlider)
        .Field("SoundSlider", &MainMenu::SoundSlider)
        .Field("music_on_off_btns", &MainMenu::music_on_off_btns)
        .Field("sound_on_off_btns", &MainMenu::sound_on_off_btns)
        .Field("anims_for_tutorial_objects", &MainMenu::anims_for_tutorial_objects)
        .Field("panelforquit", &MainMenu::panelforquit)
        .Field("free_coins_result_panel", &MainMenu::free_coins_result_panel)
        .Field("youtube_btn", &MainMenu::youtube_btn)
        .Field("fb_btn", &MainMenu::fb_btn)
        .Field("share_btn", &MainMenu::share_btn)
        .Field("free_btn", &MainMenu::free_btn)
        .Field("cross_promo_banner_imgs", &MainMenu::cross_promo_banner_imgs)
        .Field("cross_promo_quit_imgs", &MainMenu::cross_promo_quit_imgs)
        .Field("cross_promo_banner_show_img", &MainMenu::cross_promo_banner_show_img)
        .Field("banner_ads_object", &MainMenu::banner_ads_object)
        .Field("ban_promo_links", &MainMenu::ban_promo_links)
        .Field("quit_promo_links", &MainMenu::quit_promo_links)
        .Field("round_lvlSelection_promo_links", &MainMenu::round_lvlSelection_promo_links)
        .Field("BackString", &MainMenu::BackString)
        .Field("shop_pop_ups", &MainMenu::shop_pop_ups)
        .Field("developer_page_link", &MainMenu::developer_page_link)
        .Field("store_page_link", &MainMenu::store_page_link)
        .Field("privacy_policy_link", &MainMenu::privacy_policy_link)
        .Field("about_us_link", &MainMenu::about_us_link)
        .Field("website_link", &MainMenu::website_link)
        .Field("video_channel_link", &MainMenu::video_channel_link)
        .Field("social_page_link", &MainMenu::social_page_link)
        .Field("support_email", &MainMenu::support_email)
        .Field("not_on_mainmenu", &MainMenu::not_on_mainmenu)
        .Field("QuitFlag", &MainMenu::QuitFlag)
        .Field("settingflag", &MainMenu::settingflag)
        .Field("shopflag", &MainMenu::shopflag)
        .Field("gun_offer_flag", &MainMenu::gun_offer_flag)
        .Field("CoinNumber", &MainMenu::CoinNumber)
        .Field("cross_promo_banner_val", &MainMenu::cross_promo_banner_val)
        .Field("cross_promo_quit_val", &MainMenu::cross_promo_quit_val)
        .Field("isyoutube", &MainMenu::isyoutube)
        .Field("isfacebook", &MainMenu::isfacebook)
        .Field("ishare", &MainMenu::ishare)
        .Field("startTime", &MainMenu::startTime)
        .Field("endTime", &MainMenu::endTime)
        .Field("mainTIme", &MainMenu::mainTIme)
        .Field("coins_val_onfreecoins", &MainMenu::coins_val_onfreecoins)
        .Method("Play", &MainMenu::Play)
        .Method("Back", &MainMenu::Back)
        .Method("OpenSettings", &MainMenu::OpenSettings)
        .Method("CloseSettings", &MainMenu::CloseSettings)
        .Method("OpenShop", &MainMenu::OpenShop)
        .Method("CloseShop", &MainMenu::CloseShop)
        .Method("GetCoinsPlus", &MainMenu::GetCoinsPlus)
        .Method("guns_GetCoinsPlus", &MainMenu::guns_GetCoinsPlus)
        .Method("GetItNow", &MainMenu::GetItNow)
        .Method("OpenQuit", &MainMenu::OpenQuit)
        .Method("CloseQuit", &MainMenu::CloseQuit)
        .Method("YesQuit", &MainMenu::YesQuit)
        .Method("ShowMore", &MainMenu::ShowMore)
        .Method("OpenMore", &MainMenu::OpenMore)
        .Method("CloseMore", &MainMenu::CloseMore)
        .Method("MoreYes", &MainMenu::MoreYes)
        .Method("CloseSorry", &MainMenu::CloseSorry)
        .Method("gun_offer", &MainMenu::gun_offer)
        .Method("gun_offer_off", &MainMenu::gun_offer_off)
        .Method("open_gunoffer_panel", &MainMenu::open_gunoffer_panel)
        .Method("BackKey", &MainMenu::BackKey)
        .Method("music", &MainMenu::music)
        .Method("music_vol", &MainMenu::music_vol)
        .Method("sound", &MainMenu::sound)
        .Method("sound_vol", &MainMenu::sound_vol)
        .Method("RateUS", &MainMenu::RateUS)
        .Method("privacy_policy", &MainMenu::privacy_policy)
        .Method("about_us", &MainMenu::about_us)
        .Method("website", &MainMenu::website)
        .Method("EmailUs_free_gift", &MainMenu::EmailUs_free_gift)
        .Method("open_promo_ban_links", &MainMenu::open_promo_ban_links)
        .Method("open_quit_ban_links", &MainMenu::open_quit_ban_links)
        .Method("round_btn_ads", &MainMenu::round_btn_ads)
        .Method("promo_ban_fun_show", &MainMenu::promo_ban_fun_show)
        .Method("promo_ban_fun_hide", &MainMenu::promo_ban_fun_hide)
        .Method("banner_animate_ads", &MainMenu::banner_animate_ads)
        .Method("quit_panel_ad_changing_fun", &MainMenu::quit_panel_ad_changing_fun)
        .Method("RewardPanelClose", &MainMenu::RewardPanelClose)
        .Method("RewardPanelClose2", &MainMenu::RewardPanelClose2)
        .Method("AddCoinsToReward", &MainMenu::AddCoinsToReward)
        .Method("DoAnimation", &MainMenu::DoAnimation)
        .Method("free_coins_fun", &MainMenu::free_coins_fun)
        .Method("youtube_free_coins_fun", &MainMenu::youtube_free_coins_fun)
        .Method("facebook_free_coins_fun", &MainMenu::facebook_free_coins_fun)
        .Method("shareit_free_coins_fun", &MainMenu::shareit_free_coins_fun)
        .Method("free_coins", &MainMenu::free_coins)
        .Method("InitilizeFreeCoinTimer", &MainMenu::InitilizeFreeCoinTimer)
        .Method("FinalFreeCoinTimer", &MainMenu::FinalFreeCoinTimer)
        .Method("free_coins_reward_complete", &MainMenu::free_coins_reward_complete)
        .Method("free_coins_reward_failed", &MainMenu::free_coins_reward_failed)
        .Method("free_coins_reward_panel_off_anim", &MainMenu::free_coins_reward_panel_off_anim)
        .Method("free_coins_reward_panel_off", &MainMenu::free_coins_reward_panel_off)
        .Method("ad_coins", &MainMenu::ad_coins)
        .Method("ad_coins_anim", &MainMenu::ad_coins_anim)
        .Method("in_app_5000", &MainMenu::in_app_5000)
        .Method("in_app_10000", &MainMenu::in_app_10000)
        .Method("in_app_15000", &MainMenu::in_app_15000)
        .Method("add_coins_5000", &MainMenu::add_coins_5000)
        .Method("add_coins_10000", &MainMenu::add_coins_10000)
        .Method("add_coins_15000", &MainMenu::add_coins_15000);
}

// ---- scene start and frame ---------------------------------------------------------------------

void MainMenu::Start() {
    // Set in Start, so code that runs earlier in the scene cannot count on it yet.
    instance = this;
    // This may request another scene, but Start carries on afterwards either way, so the lines
    // below also run when the tutorial is being loaded.
    start_tutorial();
    // Undoes a time scale left by an earlier scene, which could otherwise slow or stop the menu's
    // timed calls.
    engine::Time::SetTimeScale(1);
    MainPanel->SetActive(true);
    BackString = "";

    // A value of 1 asks for the menu to open on the level selection. The defaults above are
    // overridden as if the player had walked there, so Escape leads to the gun shop and not to the
    // quit question.
    if (GameStat::DummyStats == 1) {
        MainPanel->SetActive(false);
        Guns->SetActive(true);
        LevelSelection->SetActive(true);
        Top_Bar->SetActive(true);
        not_on_mainmenu = true;
        BackString = kBackLevelSelection;
        // Used once: a later start of the menu (after quitting, say) opens on the main page.
        GameStat::DummyStats = 0;
    }

    // The same seeding as StoreFirstStartValues under the same marker, so whichever runs first
    // does the work and the other does nothing. It has to come before the reads below, which
    // expect stored volumes.
    if (engine::Prefs::GetInt(keys::sounds_firsttime) == 0) {
        engine::Prefs::SetFloat(keys::music, 1.0f);
        engine::Prefs::SetFloat(keys::sound, 1.0f);
        engine::Prefs::SetInt(keys::sounds_firsttime, 1);
    }
    // The slider is set without notifying, so its change callback does not run during start; the
    // volume is therefore applied by hand on the next line.
    MusicSlider->SetValueWithoutNotify(engine::Prefs::GetFloat(keys::music));
    MenuMusic().volume = MusicSlider->value();
    SoundSlider->SetValueWithoutNotify(engine::Prefs::GetFloat(keys::sound));
    engine::AudioListener::volume = SoundSlider->value();
    // The on/off buttons start in step with the stored volumes.
    ShowOnOffButtons(music_on_off_btns, MusicSlider->value() > 0 ? 1 : 0);
    // Anything above zero counts as on: 0.3 passes 1 and 0 passes 0.
    ShowOnOffButtons(sound_on_off_btns, SoundSlider->value() > 0 ? 1 : 0);

    // With no images the index keeps its value, instead of being drawn from an empty range.
    if (!cross_promo_banner_imgs.empty())
        cross_promo_banner_val = engine::Random::Range(0, static_cast<int>(cross_promo_banner_imgs.size()));
    promo_ban_fun_show();

    // While the key is 0 the coin button is disabled and the tutorial animations show; any other
    // value reverses both. Update is stricter and wants exactly 1 before it listens to Escape.
    const bool returning = engine::Prefs::GetInt(keys::user) != 0;
    if (auto* coinButton = money_buton->GetComponent<engine::Button>()) coinButton->SetInteractable(returning);
    for (auto& anim : anims_for_tutorial_objects) anim->SetActive(!returning);

    GameStat::skip_level_val = 0;

    // The stored markers outlast the scene but the buttons' state does not, so buttons already
    // used are disabled again at each start.
    if (engine::Prefs::GetInt(keys::youtubeClicked) == 1) youtube_btn->SetInteractable(false);
    if (engine::Prefs::GetInt(keys::FacebookClicked) == 1) fb_btn->SetInteractable(false);
    if (engine::Prefs::GetInt(keys::SHARECLICKED) == 1) share_btn->SetInteractable(false);
}

// Either loads the tutorial mission or goes on to first_timer, never both in one call. The reward
// panel therefore has to wait for a menu start at which Tutorial_lvl1 is already set.
void MainMenu::start_tutorial() {
    if (engine::Prefs::GetInt(keys::Tutorial_lvl1) == 0) {
        // The tutorial is mission index 0 whatever the level selection last stored.
        engine::Prefs::SetInt(keys::level_num, 0);
        // Both keys are stored before the scene is requested, so the mission scene can read index
        // 0 from either.
        engine::Prefs::SetInt(keys::level_num1, 0);
        engine::SceneManager::LoadScene(names::kMyLevelsSceneIndex);
        engine::Analytics::SendEvent("Level_1_start_v34", "start", 1);
        tutorialStarted_ = true;
        return;
    }
    first_timer();
}

// Opens the reward panel while user_first_time is 0. The marker is not set here, so the panel
// comes back at each such menu start until other code stores it.
void MainMenu::first_timer() {
    if (engine::Prefs::GetInt(keys::user_first_time) != 0) return;
    // Filled here because Update refreshes only the other two coin texts.
    reward_TopBarScore->SetText(std::to_string(Coins()));
    RewardPanel->SetActive(true);
    CoinNumber = 1;
}

void MainMenu::Update() {
    // Reacts to the release of the key, so holding Escape takes a single step. Both markers must
    // be exactly 1; until then the key does nothing in this menu.
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape) && engine::Prefs::GetInt(keys::user) == 1 &&
        engine::Prefs::GetInt(keys::user_first_time) == 1)
        BackKey();

    // Read from Prefs every frame, so coins spent in GunSelection show up in both texts without a
    // call to the menu.
    const std::string coins = std::to_string(Coins());
    MenuScore->SetText(coins);
    TopBarScore->SetText(coins);

    // Enforced every frame: while the main page is active the rifles are hidden, and so is the top
    // bar unless the coin shop is open. Code that wants either on screen must hide MainPanel
    // first, or its change is undone here.
    if (Shown(MainPanel)) {
        Guns->SetActive(false);
        if (!Shown(ShopPanel)) Top_Bar->SetActive(false);
    }
}

// Handles one thing per press. The list is read by position, with 0 paired with QuitFlag, 1 with
// settingflag, 2 with shopflag and 3 with gun_offer_flag, so it needs at least four entries in
// that order. A panel counts as open only when it is active and its flag is up, so code that opens
// one has to set both.
void MainMenu::BackKey() {
    // The top pop-up closes first; only with none open does the key step back or ask to quit.
    if (Shown(panelforquit.at(0)) && QuitFlag) {
        panelforquit[0]->SetActive(false);
        promo_ban_fun_show();
        QuitFlag = false;
        return;
    }
    if (Shown(panelforquit.at(1)) && settingflag) {
        settingflag = false;
        panelforquit[1]->SetActive(false);
        promo_ban_fun_show();
        return;
    }
    if (Shown(panelforquit.at(2)) && shopflag) {
        shopflag = false;
        panelforquit[2]->SetActive(false);
        return;
    }
    // Unlike the three cases above, hiding the panel is left to gun_offer_off.
    if (Shown(panelforquit.at(3)) && gun_offer_flag) {
        gun_offer_flag = false;
        gun_offer_off();
        return;
    }
    // These two have no flag; being active is enough, and SorryPanel goes first.
    for (auto* popUp : {&SorryPanel, &MorePanel}) {
        if (Shown(*popUp)) {
            (*popUp)->SetActive(false);
            return;
        }
    }
    // The first active entry closes and ends the press, so two open pop-ups take two presses, in
    // list order.
    for (auto& popUp : shop_pop_ups) {
        if (Shown(popUp)) {
            popUp->SetActive(false);
            return;
        }
    }
    // With no pop-up open, this flag alone decides between stepping back and asking to quit, so a
    // page that has a way back must have set it.
    if (not_on_mainmenu) {
        Back();
        return;
    }
    OpenQuit();
}

void MainMenu::PlayClick() {
    // A copy plays the click so that it is heard to its end whatever happens to the original.
    engine::GameObject* copy = engine::Instantiate(ClickSound.operator->());
    copy->SetActive(true);
    // Without this each click would leave an object in the scene. A click sound longer than one
    // second would be cut off here.
    engine::Destroy(copy, 1.0f);
}

// ---- navigation --------------------------------------------------------------------------------

void MainMenu::Play() {
    ads::RequestNativeInterstitial();
    // From here on Escape steps back instead of opening the quit question.
    not_on_mainmenu = true;
    promo_ban_fun_show();
    PlayClick();
    // The rifles stay visible only if this panel goes off, since Update hides Guns in any frame
    // that finds it active.
    MainPanel->SetActive(false);
    GunSelection->SetActive(true);
    Guns->SetActive(true);
    Top_Bar->SetActive(true);
    // Names the page now open, not the destination: on this text Back returns to the main page.
    BackString = kBackGunSelection;
}

// An open coin shop goes before the page: the first call closes the shop and leaves BackString
// alone, and the next one changes page. BackString names the page being left, so "LevelSelection"
// leads to the gun shop.
void MainMenu::Back() {
    shopflag = false;
    PlayClick();
    const bool shopOpen = Shown(ShopPanel);
    // Taken before the branches run, because both upgrade branches overwrite BackString and the
    // hint test at the end needs the old value.
    const bool upgradeLeft = BackString == kBackGunUpgradation || BackString == kBackLevelUpgradation;
    if (shopOpen) {
        ShopPanel->SetActive(false);
        // An empty BackString means the shop was opened over the main page, which has no top bar,
        // so the bar goes with it; on other pages it stays.
        if (BackString.empty()) Top_Bar->SetActive(false);
    } else if (BackString.empty()) {
        ShopPanel->SetActive(false);
        Top_Bar->SetActive(false);
    } else if (BackString == kBackMainMenu) {
        MainPanel->SetActive(true);
        gun_offeer_panel->SetActive(false);
        gun_offer_flag = false;
        promo_ban_fun_show();
    } else if (BackString == kBackGunSelection) {
        MainPanel->SetActive(true);
        GunSelection->SetActive(false);
        not_on_mainmenu = false;
        promo_ban_fun_show();
    } else if (BackString == kBackLevelSelection) {
        // start_changed has to follow because Equip hid every rifle, and it brings the stored one
        // back. The type is written game::GunSelection since the plain name means the panel member
        // inside this class.
        GunSelection->SetActive(true);
        if (auto* shop = GunSelection->GetComponent<game::GunSelection>()) shop->start_changed();
        LevelSelection->SetActive(false);
        RecommendPanel->SetActive(false);
        // Moves the trail up one page, so the next call goes on from the shop to the main page.
        BackString = kBackGunSelection;
        promo_ban_fun_show();
    } else if (BackString == kBackLevelUpgradation) {
        ReturnToLevelSelection();
    } else if (upgradeLeft) {
        // Only "GunUpgradation" gets this far: upgradeLeft is true for "LevelUpgradation" as well,
        // but the branch above has taken it. Swapping the two would send that shortcut to the
        // shop.
        LeaveUpgradePage();
    } else if (BackString == kBackExtraCoins) {
        MainPanel->SetActive(true);
        free_coins_panel->SetActive(false);
        not_on_mainmenu = false;
        promo_ban_fun_show();
    }
    // Leaving the part-upgrade page shows its hint once, whether or not the coin shop was open.
    if (upgradeLeft && engine::Prefs::GetInt(keys::Upgrade_Tutorial) == 0) {
        engine::Prefs::SetInt(keys::Upgrade_Tutorial, 1);
        // The hint is found by position as the bar's first child, so the order of its children
        // matters.
        Top_Bar->transform()->GetChild(0)->gameObject()->SetActive(true);
    }
}

// Resets the upgrade page's browsing and button colours, then restores the shop's page, rifles,
// figures and cameras. ReturnToLevelSelection builds on it and afterwards replaces the page and
// BackString chosen here.
void MainMenu::LeaveUpgradePage() {
    if (UpgradationOfGuns* upgrade = GetComponent<UpgradationOfGuns>()) {
        upgrade->ResetBrowse();
        upgrade->butons_normal_color();
    }
    GunUpgradation->SetActive(false);
    GunSelection->SetActive(true);
    BackString = kBackGunSelection;

    if (game::GunSelection* shop = GunSelection->GetComponent<game::GunSelection>()) {
        // Stops at five or at the end of a shorter list: of seven rifles, indices 0 to 4 are
        // reset. Unset entries are skipped.
        for (size_t i = 0; i < shop->Guns.size() && i < kTurntableRifles; ++i)
            if (engine::GameObject* rifle = shop->Guns[i].Get()) armoury::SetTurntable(*rifle, true, true);
        // The shop shows what was just bought: its figures and the rifle's part models.
        shop->gun_stats();
    }
    // The camera, its follow component and a tagged rifle must all be found; if one is missing,
    // the follow target stays as it was.
    if (engine::GameObject* camera = engine::GameObject::Find(names::kMainCamera))
        if (auto* follow = camera->GetComponent<MyCameraFollow>())
            if (engine::GameObject* rifle = engine::GameObject::FindWithTag(tags::kGUN)) follow->target = rifle->transform();
    // Gives the shop camera its fixed offset again, whatever it was before. The object has to
    // carry a MyCameraFollow.
    gun_lookat_cam->GetComponent<MyCameraFollow>()->offset = kShopCameraOffset;
}

void MainMenu::ReturnToLevelSelection() {
    // The recommendation's shortcut came from the level selection: back goes there again.
    LeaveUpgradePage();
    // LeaveUpgradePage has just opened the shop, so its page and every rifle are hidden again;
    // otherwise they would stay active along with the level selection.
    GunSelection->SetActive(false);
    if (game::GunSelection* shop = GunSelection->GetComponent<game::GunSelection>())
        for (auto& rifle : shop->Guns)
            if (rifle) rifle->SetActive(false);
    LevelSelection->SetActive(true);
    // Has to come after LeaveUpgradePage, which stored "GunSelection"; with this text the next
    // Back goes to the shop rather than the main page.
    BackString = kBackLevelSelection;
}

}  // namespace game
