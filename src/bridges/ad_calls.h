#pragma once
// How the rest of the game asks for ads: through the ad bridge (AdsMgr) and the ad manager
// (_ads_manager), which live across scene loads. A run without them (a test scene of its own)
// simply shows no ads; the caller then decides whether its reward is granted at once.
#include "bridges/ad_callback.h"

namespace game::ads {

// The reward kinds of the ad manager's pop-up.
inline constexpr int kFreeCoinsReward = 1;
inline constexpr int kCompleteReward = 2;
inline constexpr int kSkipReward = 3;

// An interstitial with no callback, as the menus request one on every page change.
void RequestNativeInterstitial();
// A rewarded video whose completion runs `onComplete`; false when there is no bridge to ask.
bool RequestRewardVideo(Callback onComplete);
// The ad manager's reward pop-up for reward kind `kind`, paying `onReward` when it is given and
// the kind's own payment otherwise; false when there is no ad manager.
bool ShowRewardedPanel(int kind, Callback onReward = {});
// Whether the ad manager is there (it then handles focus changes itself).
bool HasManager();

// The bridge's patch ad on its first patch parameter, and closing it.
void RequestPatchAd();
void ClosePatchAd();
// The ad manager's banner and completion ad. The banner calls may fail; the caller goes on.
void HideBanner();
void DestroyBanner();
void CompleteAd();
// Whether the completion reward was paid through the ad manager in this mission, and clearing it.
bool RewardedCompleteAdPaid();
void ClearRewardedCompleteAd();

}  // namespace game::ads

namespace game::ads {

// Makes the ad bridge's object when a run starts somewhere other than the first scene, so that
// every run has its bridge and ad manager.
void EnsureBridge();

}  // namespace game::ads
