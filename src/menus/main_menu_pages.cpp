// MainMenu: the pop-ups, the settings, the links and the cross promotion.
#include "bridges/ad_calls.h"
#include "core/stored_keys.h"
#include "engine/audio/audio_listener.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/platform/url_opener.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/random.h"
#include "engine/runtime/transform.h"
#include "menus/gun_selection.h"
#include "menus/main_menu.h"

#include <cstdio>

namespace game {

namespace {

constexpr float kBannerReshowDelay = 0.5f;
constexpr const char* kPromoCodeSubject = "Kestrune: Promo Code";
constexpr const char* kPromoCodeBody = "Please give me promo code\n\n\n\n________\n\n\n\n________";

void OpenLink(const std::string& url) {
    engine::UrlOpener::Open(url);
}

// Link lists come from content and may be shorter than the buttons that use them, so a bad index
// is logged and ignored. With three links, 0 to 2 open and 3 or -1 only warn. The negative test
// must come before the cast to size_t, which would turn -1 into a huge index.
void OpenLinkAt(const std::vector<std::string>& links, int index, const char* list) {
    if (index < 0 || index >= static_cast<int>(links.size())) {
        engine::LogWarn("MainMenu.{} has no link {}", list, index);
        return;
    }
    OpenLink(links[static_cast<size_t>(index)]);
}

// Throws with the object's name when the image is missing, so promo_ban_fun_show can copy between
// images without null tests.
engine::Image& ImageOn(const engine::Ref<engine::GameObject>& go) {
    engine::Image* image = go->GetComponent<engine::Image>();
    if (!image) throw engine::MissingReference(go->Describe() + " has no image");
    return *image;
}

}  // namespace

// ---- pop-ups and pages -------------------------------------------------------------------------

void MainMenu::OpenSettings() {
    ads::RequestNativeInterstitial();
    SettingPanel->SetActive(true);
    promo_ban_fun_hide();
    settingflag = true;
}

void MainMenu::CloseSettings() {
    SettingPanel->SetActive(false);
    promo_ban_fun_show();
    settingflag = false;
}

void MainMenu::OpenShop() {
    ads::RequestNativeInterstitial();
    ShopPanel->SetActive(true);
    Top_Bar->SetActive(true);
    // shopflag records a shop opened over the main page. CloseShop makes the same test, so opening
    // and closing the shop from another page leaves the flag untouched.
    if (!not_on_mainmenu) shopflag = true;
    promo_ban_fun_show();
}

void MainMenu::CloseShop() {
    if (!not_on_mainmenu) shopflag = false;
    ShopPanel->SetActive(false);
}

void MainMenu::guns_GetCoinsPlus() {
    // The member GunSelection hides the class of the same name, hence the game:: qualifier.
    // Nothing happens when the component is missing or active_gun_val is not 1.
    if (auto* shop = GunSelection->GetComponent<game::GunSelection>(); shop && shop->active_gun_val == 1) OpenShop();
}

// Swaps the pop-up for the shop panel directly, so unlike OpenShop it requests no interstitial and
// leaves shopflag and the top bar as they are.
void MainMenu::GetItNow() {
    SorryPanel->SetActive(false);
    ShopPanel->SetActive(true);
}

void MainMenu::CloseSorry() {
    SorryPanel->SetActive(false);
}

void MainMenu::OpenQuit() {
    // The picture is drawn before the panel appears, so the panel never opens on the previous
    // choice.
    quit_panel_ad_changing_fun();
    QuitPanel->SetActive(true);
    QuitFlag = true;
}

void MainMenu::CloseQuit() {
    promo_ban_fun_show();
    QuitPanel->SetActive(false);
    QuitFlag = false;
    MainPanel->SetActive(true);
}

void MainMenu::YesQuit() {
    // On the desktop there is no task to send to the back: yes ends the game.
    engine::Prefs::SetInt(keys::ad_lvlsec_val, 0);
    engine::Engine::Current().RequestQuit();
}

// Opens the pop-up inside the menu, while OpenMore opens the developer page link and leaves the
// pop-up as it is.
void MainMenu::ShowMore() {
    MorePanel->SetActive(true);
}

void MainMenu::OpenMore() {
    OpenLink(developer_page_link);
}

void MainMenu::CloseMore() {
    MorePanel->SetActive(false);
}

void MainMenu::gun_offer() {
    PlayClick();
    MainPanel->SetActive(false);
    gun_offeer_panel->SetActive(true);
    Top_Bar->SetActive(true);
    gun_offer_flag = true;
    // Names the page to go back to; it has to be set whenever a page replaces the main panel.
    BackString = "mainmenu";
}

void MainMenu::gun_offer_off() {
    MainPanel->SetActive(true);
    gun_offeer_panel->SetActive(false);
    Top_Bar->SetActive(false);
}

void MainMenu::open_gunoffer_panel(bool value) {
    gun_offeer_panel->SetActive(value);
}

// ---- settings ----------------------------------------------------------------------------------

void MainMenu::ShowOnOffButtons(std::vector<engine::Ref<engine::GameObject>>& buttons, int val) {
    // A val that matches no index leaves all the buttons shown.
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->SetActive(static_cast<int>(i) != val);
}

engine::AudioSource& MainMenu::MenuMusic() const {
    engine::AudioSource* source = MusicOfMenu->GetComponent<engine::AudioSource>();
    if (!source) throw engine::MissingReference(MusicOfMenu->Describe() + " has no audio source");
    return *source;
}

// Stores 0 or 1 as a float, because music_vol keeps fractions under the same key. The slider and
// the source are then set from the stored value, so all three agree.
void MainMenu::music(int val) {
    engine::Prefs::SetFloat(keys::music, static_cast<float>(val));
    ShowOnOffButtons(music_on_off_btns, val);
    // Set without notification, so that moving the slider from here does not run its change
    // handler in turn.
    MusicSlider->SetValueWithoutNotify(engine::Prefs::GetFloat(keys::music));
    MenuMusic().volume = engine::Prefs::GetFloat(keys::music);
}

void MainMenu::music_vol() {
    engine::Prefs::SetFloat(keys::music, MusicSlider->value());
    MenuMusic().volume = MusicSlider->value();
}

void MainMenu::sound(int val) {
    // Stored as a float like "music": the missions read "sound" as a float volume.
    engine::Prefs::SetFloat(keys::sound, static_cast<float>(val));
    ShowOnOffButtons(sound_on_off_btns, val);
    SoundSlider->SetValueWithoutNotify(engine::Prefs::GetFloat(keys::sound));
    // The listener's volume is static and not tied to the menu, so it stays in force until
    // something sets it again. The level page silences it when a mission loads.
    engine::AudioListener::volume = engine::Prefs::GetFloat(keys::sound);
}

void MainMenu::sound_vol() {
    engine::AudioListener::volume = SoundSlider->value();
    engine::Prefs::SetFloat(keys::sound, SoundSlider->value());
}

// ---- links -------------------------------------------------------------------------------------

void MainMenu::RateUS() {
    OpenLink(store_page_link);
}
void MainMenu::privacy_policy() {
    OpenLink(privacy_policy_link);
}
void MainMenu::about_us() {
    OpenLink(about_us_link);
}
void MainMenu::website() {
    OpenLink(website_link);
}

// Works byte by byte in two passes. Letters, digits and - _ . ~ pass through, a space becomes "+",
// and the rest become a percent sign with two hex digits. "a b+c" turns into "a+b%2Bc" and then
// "a%20b%2Bc".
std::string MainMenu::MyEscapeURL(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        // Where char is signed, a byte above 0x7F would be negative and print as eight hex digits,
        // too long for the buffer. Unsigned, it stays at two digits, and hex[4] holds "%", both
        // digits and the terminator.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    // Mail programs read "+" literally, so spaces are written as %20.
    std::string spaced;
    // A "+" typed in the text is already "%2B" by now, so each one left stands for a space and can
    // be replaced blindly.
    for (const char c : out) spaced += c == '+' ? std::string("%20") : std::string(1, c);
    return spaced;
}

// Subject and body are escaped because a raw line break, space or "&" would break the query. The
// subject becomes "Kestrune%3A%20Promo%20Code". The address goes in unchanged.
std::string MainMenu::PromoCodeMail(const std::string& address) {
    return "mailto:" + address + "?subject=" + MyEscapeURL(kPromoCodeSubject) + "&body=" + MyEscapeURL(kPromoCodeBody);
}

void MainMenu::EmailUs_free_gift() {
    OpenLink(PromoCodeMail(support_email));
}

void MainMenu::open_promo_ban_links() {
    // Uses the same index as the picture in promo_ban_fun_show, so ban_promo_links and
    // cross_promo_banner_imgs must keep the same order.
    OpenLinkAt(ban_promo_links, cross_promo_banner_val, "ban_promo_links");
}

void MainMenu::open_quit_ban_links(int val) {
    OpenLinkAt(quit_promo_links, val, "quit_promo_links");
}

void MainMenu::round_btn_ads(int val) {
    OpenLinkAt(round_lvlSelection_promo_links, val, "round_lvlSelection_promo_links");
}

// ---- cross promotion ---------------------------------------------------------------------------

void MainMenu::promo_ban_fun_show() {
    // Switches the banner object off and back on half a second later. The timer is set before the
    // range check, so the object returns even when there is no picture for the index.
    banner_ads_object->SetActive(false);
    Invoke("banner_animate_ads", kBannerReshowDelay);
    if (cross_promo_banner_val < 0 || cross_promo_banner_val >= static_cast<int>(cross_promo_banner_imgs.size()))
        return;
    const engine::Image& picture = ImageOn(cross_promo_banner_imgs[static_cast<size_t>(cross_promo_banner_val)]);
    engine::Image& shown = ImageOn(cross_promo_banner_show_img);
    // Sprite and colour are copied onto one display image; the entries in the list serve as
    // sources and are not shown or hidden here.
    shown.sprite = picture.sprite;
    shown.color = picture.color;
}

void MainMenu::banner_animate_ads() {
    banner_ads_object->SetActive(true);
}

void MainMenu::promo_ban_fun_hide() {
    cross_promo_banner_show_img->SetActive(false);
}

void MainMenu::quit_panel_ad_changing_fun() {
    // Returns early on an empty list, so no index is drawn from an empty range. Otherwise the
    // drawn picture is switched on and the others off.
    if (cross_promo_quit_imgs.empty()) return;
    cross_promo_quit_val = engine::Random::Range(0, static_cast<int>(cross_promo_quit_imgs.size()));
    for (size_t i = 0; i < cross_promo_quit_imgs.size(); ++i)
        cross_promo_quit_imgs[i]->SetActive(static_cast<int>(i) == cross_promo_quit_val);
}

}  // namespace game
