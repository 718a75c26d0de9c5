/*
 * Finds the parts of a level's warning banner by child position and changes them. The text and
 * marker functions share one lookup, which logs a warning and yields null when the banner or a
 * part is missing, so a badly built scene loses its message and play goes on.
 */
#include "characters/warning_banner.h"

#include "engine/platform/log.h"
#include "engine/runtime/game_object.h"
#include "engine/ui/text.h"

namespace game::level_ai {

namespace {

constexpr engine::Color kRed{1, 0, 0, 1};

engine::GameObject* BannerPart(engine::GameObject* banner, int child) {
    if (!banner) {
        engine::log::Warn("level reaction: no warning banner is set");
        return nullptr;
    }
    // Two steps down by index: the text is child 1 of the banner's child 0, so reordering the
    // banner's children breaks this.
    engine::Transform* body = banner->transform()->GetChild(kBannerBodyChild);
    engine::Transform* part = body ? body->GetChild(child) : nullptr;
    if (!part) {
        engine::log::Warn(
            fmt::format("level reaction: the warning banner \"{}\" has no child {}/{}",
                        banner->name(), kBannerBodyChild, child));
        return nullptr;
    }
    return part->gameObject();
}

}  // namespace

engine::Text* BannerText(engine::GameObject* banner) {
    engine::GameObject* part = BannerPart(banner, kBannerTextChild);
    if (!part) return nullptr;
    auto* text = part->GetComponent<engine::Text>();
    if (!text)
        engine::log::Warn(fmt::format("level reaction: \"{}\" carries no text", part->name()));
    return text;
}

// With `keepColour` the text keeps its present colour, which is still red after an earlier red
// message.
void SetBannerText(engine::GameObject* banner, const char* text, bool keepColour) {
    engine::Text* shown = BannerText(banner);
    if (!shown) return;
    shown->SetText(text);
    if (!keepColour) shown->color = kRed;
}

void ShowFailMarker(engine::GameObject* banner) {
    if (engine::GameObject* marker = BannerPart(banner, kBannerFailMarkerChild))
        marker->SetActive(true);
}

}  // namespace game::level_ai
