/*
 * Answers calls to the desktop host by method name, with a pop-up, a reply record or a plain
 * return. Awake registers the handlers; after that, control comes in through them, and ad outcomes
 * go back through Reply as records carrying the request's param. Timed screens run on unscaled
 * time: the reward card in a coroutine, the toast by a deadline that Update polls. The quit and
 * privacy pop-ups stay up until QuitYes, QuitNo or ClosePrivacy hides them.
 */
#include "bridges/desktop_host_screens.h"

#include "engine/platform/analytics.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/desktop_host.h"
#include "engine/platform/host_record.h"
#include "engine/platform/log.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/time.h"

#include <cmath>
#include <variant>

namespace game {

ENGINE_REGISTER_COMPONENT(DesktopHostScreens)

namespace {

constexpr const char* kPrivacyText =
    "隐私说明\n\n本游戏只在这台电脑上它自己的数据文件夹里保存两样东西：游戏设置与进度（prefs.db），"
    "以及游戏内的统计记录（analytics.jsonl）。\n\n不联网，不向任何地方发送任何数据。";
constexpr const char* kAgeText = "适龄提示\n\n本游戏含有模拟射击内容，适合 16 岁及以上的玩家。";
constexpr const char* kCopiedText = "分享文字已复制到剪贴板";

// Methods whose ad shows nothing here and is reported closed at once.
constexpr const char* kClosedAtOnce[] = {
    "showWaterFallInterstitialAd", "showWaterFallPatchAd", "showWaterFallBannerAd", "showWaterFallFloatIconAd",
    "showInterstitialAd",          "showNativeInterstitialAd", "showMultipleNativeInterstitialAd",
    "showFullVideo",               "showBanner",           "showNativeBanner",   "showNativePatch",
};

// A missing argument, or one that holds another type, reads as 0, so an ad request without a param
// is answered with param 0.
int IntArgument(const engine::HostArguments& a, size_t i) {
    if (i < a.size())
        if (const int* v = std::get_if<int>(&a[i])) return *v;
    return 0;
}

// Falls back to an empty string in the same two cases: index past the end, or a value that isn't
// text.
std::string TextArgument(const engine::HostArguments& a, size_t i) {
    if (i < a.size())
        if (const std::string* v = std::get_if<std::string>(&a[i])) return *v;
    return "";
}

}  // namespace

// The cast gives null both for another kind of host and for no host at all, and then no handler is
// registered.
void DesktopHostScreens::Awake() {
    if (auto* host = dynamic_cast<engine::DesktopHost*>(engine::Host::Current())) Install(*host);
}

void DesktopHostScreens::Install(engine::DesktopHost& host) {
    // Handlers reach the screens through a handle, so a host outliving them finds nothing to show.
    const engine::Ref<DesktopHostScreens> self(this);
    // The handlers keep this bare pointer, so the host must still exist whenever one of them runs.
    engine::DesktopHost* h = &host;
    host.On("getChannel", [](const engine::HostArguments&) { return std::string(kChannel); });
    // These handlers capture only the host, not the screens, so they go on reporting ads closed
    // after this component is destroyed. The reply is issued before the handler returns, while the
    // request is still in progress.
    for (const char* method : kClosedAtOnce)
        host.On(method, [h](const engine::HostArguments& a) {
            h->Reply("onAdClose", engine::WriteHostRecord("close", IntArgument(a, 0), ""));
            return std::string();
        });
    host.On("showWaterFallRewardAd", [self, h](const engine::HostArguments& a) {
        DesktopHostScreens* screens = self.Get();
        // One card at a time: a request made during a card fails under its own param, and the
        // running card carries on to its reward.
        if (!screens || screens->cardShowing_) {
            h->Reply("onAdFailed", engine::WriteHostRecord("failed", IntArgument(a, 0), "no card to show"));
            return std::string();
        }
        screens->StartCoroutine(screens->PlayRewardCard(IntArgument(a, 0)));
        return std::string();
    });
    host.On("showToast", [self](const engine::HostArguments& a) {
        if (DesktopHostScreens* screens = self.Get()) screens->ShowToast(TextArgument(a, 0));
        return std::string();
    });
    host.On("onQuitGame", [self](const engine::HostArguments&) {
        // Asked again while the confirm is up means yes.
        DesktopHostScreens* screens = self.Get();
        // With the screens gone there is nothing to confirm with, so the same else branch quits at
        // once.
        if (screens && !screens->quit_confirm->activeSelf())
            screens->quit_confirm->SetActive(true);
        else
            engine::Engine::Current().RequestQuit();
        return std::string();
    });
    host.On("showPrivacyDialog", [self](const engine::HostArguments& a) {
        if (DesktopHostScreens* screens = self.Get()) {
            // Type 0 picks the privacy text and any other number the age notice; a call without a
            // type reads as 0 and gets the privacy text.
            screens->privacy_text->SetText(IntArgument(a, 0) == 0 ? kPrivacyText : kAgeText);
            screens->privacy_dialog->SetActive(true);
        }
        return std::string();
    });
    host.On("shareText", [self](const engine::HostArguments& a) {
        const std::string text = TextArgument(a, 0) + "\n" + TextArgument(a, 1);
        // The toast claims a copy was made, so it appears only when the clipboard took the text.
        if (engine::Clipboard::SetText(text))
            if (DesktopHostScreens* screens = self.Get()) screens->ShowToast(kCopiedText);
        return std::string();
    });
    host.On("tdEvent", [](const engine::HostArguments& a) {
        engine::log::Debug("tdEvent " + TextArgument(a, 0) + " " + TextArgument(a, 1));
        // Only the first argument becomes the analytics event; the second goes no further than the
        // debug log.
        engine::Analytics::SendEvent(TextArgument(a, 0));
        return std::string();
    });
}

engine::Coroutine DesktopHostScreens::PlayRewardCard(int param) {
    cardShowing_ = true;
    reward_card->SetActive(true);
    // Real time, so that a paused or slowed game still gets its reward after the card.
    const float end = engine::Time::unscaledTime() + kRewardCardSeconds;
    for (float left = kRewardCardSeconds; left > 0; left = end - engine::Time::unscaledTime()) {
        // Rounds up so the count reads 3, 2, 1, and half a second left still shows 1. The small
        // subtraction absorbs float error: 2.00005 left shows 2, where a bare ceil would show 3.
        reward_countdown->SetText(std::to_string(static_cast<int>(std::ceil(left - 1e-4f))));
        co_await engine::NextFrame();
    }
    reward_card->SetActive(false);
    // Cleared before the replies go out, so a new reward request made in answer to them gets a
    // card instead of a failure.
    cardShowing_ = false;
    // Looked up afresh, since seconds have passed since the request. Completion is reported ahead
    // of the close, both with the request's param.
    if (engine::Host* host = engine::Host::Current()) {
        host->Reply("onAdComplete", engine::WriteHostRecord("complete", param, ""));
        host->Reply("onAdClose", engine::WriteHostRecord("close", param, ""));
    }
}

void DesktopHostScreens::Update() {
    // A negative deadline means no toast is up; resetting it to -1 makes the hide run once rather
    // than every frame.
    if (toastUntil_ >= 0 && engine::Time::unscaledTime() >= toastUntil_) {
        toast->SetActive(false);
        toastUntil_ = -1;
    }
}

// A second toast replaces the first one's text and restarts the time: shown at 10.0 and again at
// 11.5, it goes at 13.5.
void DesktopHostScreens::ShowToast(const std::string& text) {
    toast_text->SetText(text);
    toast->SetActive(true);
    toastUntil_ = engine::Time::unscaledTime() + kToastSeconds;
}

void DesktopHostScreens::QuitYes() {
    quit_confirm->SetActive(false);
    engine::Engine::Current().RequestQuit();
}

void DesktopHostScreens::QuitNo() {
    // Hiding the dialog also resets the quit handler, which tests whether it is active: the next
    // request asks again instead of quitting.
    quit_confirm->SetActive(false);
}

void DesktopHostScreens::ClosePrivacy() {
    privacy_dialog->SetActive(false);
}

}  // namespace game
