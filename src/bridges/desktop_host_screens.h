#pragma once
// What the desktop host shows in place of a phone's: a rewarded video is a short card with a
// countdown, after which the host reports the video complete; the quit dialog, the toast and the
// privacy dialog are pop-ups of the game's own. Interstitials, patches, banners and the floating
// icon show nothing and report closed at once. Nothing goes to the network. The screens sit on
// the ad bridge's object and take the desktop host's methods when the run has that host.
#include "engine/runtime/component.h"
#include "engine/runtime/coroutine.h"
#include "engine/ui/text.h"

#include <string>

namespace engine {
class DesktopHost;
}

namespace game {

class DesktopHostScreens : public engine::Behaviour {
    ENGINE_COMPONENT(DesktopHostScreens, engine::Behaviour)
  public:
    static constexpr const char* kChannel = "desktop";
    static constexpr float kRewardCardSeconds = 3;
    static constexpr float kToastSeconds = 2;

    engine::Ref<engine::GameObject> reward_card;
    engine::Ref<engine::Text> reward_countdown;
    engine::Ref<engine::GameObject> toast;
    engine::Ref<engine::Text> toast_text;
    engine::Ref<engine::GameObject> quit_confirm;
    engine::Ref<engine::GameObject> privacy_dialog;
    engine::Ref<engine::Text> privacy_text;

    void Awake() override;
    void Update() override;
    void QuitYes();
    void QuitNo();
    void ClosePrivacy();
    void ShowToast(const std::string& text);

    static void Reflect(engine::TypeBuilder<DesktopHostScreens>& t) {
        t.Field("reward_card", &DesktopHostScreens::reward_card)
            .Field("reward_countdown", &DesktopHostScreens::reward_countdown)
            .Field("toast", &DesktopHostScreens::toast)
            .Field("toast_text", &DesktopHostScreens::toast_text)
            .Field("quit_confirm", &DesktopHostScreens::quit_confirm)
            .Field("privacy_dialog", &DesktopHostScreens::privacy_dialog)
            .Field("privacy_text", &DesktopHostScreens::privacy_text)
            .Method("QuitYes", &DesktopHostScreens::QuitYes)
            .Method("QuitNo", &DesktopHostScreens::QuitNo)
            .Method("ClosePrivacy", &DesktopHostScreens::ClosePrivacy);
    }

  private:
    void Install(engine::DesktopHost& host);
    engine::Coroutine PlayRewardCard(int param);
    bool cardShowing_ = false;
    float toastUntil_ = -1;
};

}  // namespace game
