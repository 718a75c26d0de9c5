#pragma once
// Calls into the ad bridge ("AdsMgr.ins") and the ad manager ("_ads_manager._instance"), which live
// across scene loads and are reached by name: a run without them (tests, a desktop build with no
// host) simply shows no ads, and a call they do not know does nothing.
#include "engine/runtime/value.h"

#include <string>

namespace game::ads {

// False when there is no bridge or it has no such operation.
bool CallBridge(const char* method, const engine::Value* argument = nullptr);
bool CallManager(const char* method, const engine::Value* argument = nullptr);
// An interstitial with no callback, as the menus request one on every page change.
void RequestNativeInterstitial();
// Asks the bridge for a rewarded video whose completion calls the requester's operation `method`
// by name; false when there is no bridge to ask.
bool RequestRewardVideo(const std::string& method);
// Whether the ad manager is there (it then handles focus changes itself).
bool HasManager();

}  // namespace game::ads
