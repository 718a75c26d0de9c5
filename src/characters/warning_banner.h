#pragma once
// The warning banner of the level reaction script and the texts it shows. The banner object's
// child 0 holds the text as its child 1 and the fail marker as its child 2.
#include "engine/runtime/component.h"

namespace engine {
class Text;
}

namespace game::level_ai {

namespace banner_texts {
inline constexpr const char* kSpotted = "你被发现了";               // you have been spotted
inline constexpr const char* kLadyKilled = "女士被杀了";            // the lady has been killed
inline constexpr const char* kTargetSpottedYou = "目标发现你了！";  // the target has spotted you!
inline constexpr const char* kTargetLeaving = "目标正在离开";       // the target is leaving
inline constexpr const char* kTryAgain = "你能做到的，再试一次";    // you can do it, try again
}  // namespace banner_texts

inline constexpr int kBannerBodyChild = 0;
inline constexpr int kBannerTextChild = 1;
inline constexpr int kBannerFailMarkerChild = 2;

// The banner's text component, or null (with a warning) when the banner lacks it.
engine::Text* BannerText(engine::GameObject* banner);
// Sets the text, in red unless `keepColour`.
void SetBannerText(engine::GameObject* banner, const char* text, bool keepColour = false);
// Shows the banner's fail marker.
void ShowFailMarker(engine::GameObject* banner);

}  // namespace game::level_ai
