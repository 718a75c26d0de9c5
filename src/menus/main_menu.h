#pragma once
// The menu scene's controller, on "Tavrin's Script": the pages and pop-ups and the way back
// between them (BackString), the coin display, the music and sound settings, the welcome gift,
// the free-coin offers and coin packs, the quit pop-up, the links and the cross promotion. On
// start it sends a player who never finished the tutorial into it, and reopens the level
// selection after a mission.
#include "bridges/ad_callback.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace game {

class MainMenu : public engine::Behaviour {
    ENGINE_COMPONENT(MainMenu, engine::Behaviour)
  public:
    static engine::Ref<MainMenu> instance;
    static int num_coin_add;  // coins paid so far by the welcome gift in this run
    static int c_val;         // coins paid so far by the current free-coins payout

    // Pages and pop-ups.
    engine::Ref<engine::GameObject> MainPanel;
    engine::Ref<engine::GameObject> GunSelection;
    engine::Ref<engine::GameObject> LevelSelection;
    engine::Ref<engine::GameObject> GunUpgradation;
    engine::Ref<engine::GameObject> free_coins_panel;
    engine::Ref<engine::GameObject> Top_Bar;  // child 0: the upgrade hint
    engine::Ref<engine::GameObject> money_buton;
    engine::Ref<engine::GameObject> Guns;
    engine::Ref<engine::GameObject> ClickSound;
    engine::Ref<engine::GameObject> SettingPanel;
    engine::Ref<engine::GameObject> QuitPanel;
    engine::Ref<engine::GameObject> ShopPanel;
    engine::Ref<engine::GameObject> MorePanel;
    engine::Ref<engine::GameObject> SorryPanel;
    engine::Ref<engine::GameObject> RecommendPanel;
    engine::Ref<engine::GameObject> RewardPanel;
    engine::Ref<engine::GameObject> gun_offeer_panel;
    engine::Ref<engine::GameObject> MusicOfMenu;
    engine::Ref<engine::GameObject> gun_lookat_cam;
    engine::Ref<engine::GameObject> money_of_reward_freecoins;
    engine::Ref<engine::GameObject> AnimatedCoinObject;
    engine::Ref<engine::Text> MenuScore;
    engine::Ref<engine::Text> TopBarScore;
    engine::Ref<engine::Text> reward_TopBarScore;
    engine::Ref<engine::Slider> MusicSlider;
    engine::Ref<engine::Slider> SoundSlider;
    std::vector<engine::Ref<engine::GameObject>> music_on_off_btns;
    std::vector<engine::Ref<engine::GameObject>> sound_on_off_btns;
    std::vector<engine::Ref<engine::GameObject>> anims_for_tutorial_objects;
    std::vector<engine::Ref<engine::GameObject>> panelforquit;  // quit, settings, coin shop, rifle offer
    engine::Ref<engine::GameObject> free_coins_result_panel;    // child 1 message, child 2 collect
    engine::Ref<engine::Button> youtube_btn;
    engine::Ref<engine::Button> fb_btn;
    engine::Ref<engine::Button> share_btn;
    engine::Ref<engine::Button> free_btn;
    std::vector<engine::Ref<engine::GameObject>> cross_promo_banner_imgs;
    std::vector<engine::Ref<engine::GameObject>> cross_promo_quit_imgs;
    engine::Ref<engine::GameObject> cross_promo_banner_show_img;
    engine::Ref<engine::GameObject> banner_ads_object;
    std::vector<std::string> ban_promo_links;
    std::vector<std::string> quit_promo_links;
    std::vector<std::string> round_lvlSelection_promo_links;
    std::string BackString;
    // Further pop-ups of the shop pages (purchase confirmations, not-enough-coins) that the back
    // key closes before it steps back.
    std::vector<engine::Ref<engine::GameObject>> shop_pop_ups;

    // The maker's addresses (content decides them; only https: and mailto: are ever opened).
    std::string developer_page_link;
    std::string store_page_link;
    std::string privacy_policy_link;
    std::string about_us_link;
    std::string website_link;
    std::string video_channel_link;
    std::string social_page_link;
    std::string support_email;

    // Where the player is.
    bool not_on_mainmenu = false;
    bool QuitFlag = false;
    bool settingflag = false;
    bool shopflag = false;
    bool gun_offer_flag = false;
    int CoinNumber = 0;
    int cross_promo_banner_val = 0;
    int cross_promo_quit_val = 0;
    // The free-coin link offer the player has just left the game for, and when (unscaled time).
    bool isyoutube = false;
    bool isfacebook = false;
    bool ishare = false;
    float startTime = 0;
    float endTime = 0;
    float mainTIme = 5;  // seconds away that earn a link reward (strictly more)
    int coins_val_onfreecoins = 0;

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    // Navigation.
    void Play();
    void Back();
    void OpenSettings();
    void CloseSettings();
    void OpenShop();
    void CloseShop();
    void GetCoinsPlus() { OpenShop(); }
    void guns_GetCoinsPlus();
    void GetItNow();
    void OpenQuit();
    void CloseQuit();
    void YesQuit();
    void ShowMore();  // the main page's more-games button
    void OpenMore();
    void CloseMore();
    void MoreYes() { CloseMore(); }
    void CloseSorry();
    void gun_offer();
    void gun_offer_off();
    void open_gunoffer_panel(bool value);
    // The back key: one meaning per screen (close the top pop-up, else go back, else ask to quit).
    void BackKey();

    // Settings.
    void music(int val);
    void music_vol();
    void sound(int val);
    void sound_vol();

    // Links.
    void RateUS();
    void privacy_policy();
    void about_us();
    void website();
    void EmailUs_free_gift();
    void open_promo_ban_links();
    void open_quit_ban_links(int val);
    void round_btn_ads(int val);
    static std::string MyEscapeURL(const std::string& text);
    static std::string PromoCodeMail(const std::string& address);

    // Cross promotion.
    void promo_ban_fun_show();
    void promo_ban_fun_hide();
    void banner_animate_ads();
    void quit_panel_ad_changing_fun();

    // Welcome gift.
    void RewardPanelClose();
    void RewardPanelClose2();
    void AddCoinsToReward();
    void DoAnimation();

    // Free coins and coin packs.
    void free_coins_fun();
    void youtube_free_coins_fun();
    void facebook_free_coins_fun();
    void shareit_free_coins_fun();
    void free_coins();
    void InitilizeFreeCoinTimer();
    void FinalFreeCoinTimer();
    void free_coins_reward_complete();
    void free_coins_reward_failed();
    void free_coins_reward_panel_off_anim();
    void free_coins_reward_panel_off();
    void ad_coins();
    void ad_coins_anim();
    void in_app_5000();
    void in_app_10000();
    void in_app_15000();
    void add_coins_5000();
    void add_coins_10000();
    void add_coins_15000();

    static void Reflect(engine::TypeBuilder<MainMenu>& t);

  private:
    void start_tutorial();
    void first_timer();
    void PlayClick();
    engine::AudioSource& MenuMusic() const;
    // Shows every button but the one at `val` (0 off, 1 on): the button that switches the other way.
    static void ShowOnOffButtons(std::vector<engine::Ref<engine::GameObject>>& buttons, int val);
    void LeaveUpgradePage();
    void ReturnToLevelSelection();
    // Pays a link offer: marks it used for good and opens the others that are still unused.
    void RewardOffer(bool& flag, const char* key, engine::Ref<engine::Button>& own, int reward);
    void RequestCoinPack(int pack);
    // The coin packs' completions, made once and handed to the ad bridge on every request.
    std::vector<ads::Callback> coinPackPayments_;
    void AddCoins(int amount);
    bool tutorialStarted_ = false;
};

}  // namespace game
