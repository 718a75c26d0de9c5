#include "bridges/ad_calls.h"

#include "shooting/by_name.h"

namespace game::ads {

namespace {
constexpr const char* kAdBridge = "AdsMgr.ins";
constexpr const char* kAdManager = "_ads_manager._instance";

bool CallStatic(const char* registry, const char* method, const engine::Value* argument) {
    engine::Component* c = by_name::StaticComponent(registry);
    return c && by_name::Call(*c, method, argument);
}
}  // namespace

bool CallBridge(const char* method, const engine::Value* argument) {
    return CallStatic(kAdBridge, method, argument);
}

bool CallManager(const char* method, const engine::Value* argument) {
    return CallStatic(kAdManager, method, argument);
}

void RequestNativeInterstitial() {
    CallBridge("RequestNativeInterstitialAd");
}

bool RequestRewardVideo(const std::string& method) {
    const engine::Value callback(method);
    return CallBridge("RequestRewardVideoAd", &callback);
}

bool HasManager() {
    return by_name::StaticComponent(kAdManager) != nullptr;
}

}  // namespace game::ads
