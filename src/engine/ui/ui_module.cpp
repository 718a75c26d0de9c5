/*
 * Runs the UI's frame steps: pointer validation at the start, then tinting, canvases and the
 * notice in Render. The notice is added after the canvases so that it lies over them.
 */
#include "engine/ui/ui_module.h"

#include "engine/render/draw_list_2d.h"
#include "engine/window/screen.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tree.h"

namespace engine {

void UiModule::BeginFrame() { EventSystem::Current().Validate(); }

void UiModule::Render() {
    // Tinting happens even when drawing is off.
    for (Selectable* s : Selectable::All()) s->ApplyTint();
    if (draw_) DrawUi(DrawList2D::Frame(), CollectUi());
    if (notice_.empty()) return;
    // Expiry comes before the font check, so a notice also runs out when nothing is drawn.
    if (Engine::Current().time().unscaledTime > noticeUntil_) {
        notice_.clear();
        return;
    }
    Font* font = draw_ ? Font::Default() : nullptr;
    if (!font) return;
    const float scale = Screen::pixelScale();
    const float height = 36 * scale;
    // The y axis points up, so the band starts at the screen height minus its own: 1080 - 36 =
    // 1044 at scale 1.
    const Rect band{0, static_cast<float>(Screen::height()) - height, static_cast<float>(Screen::width()), height};
    DrawList2D& list = DrawList2D::Frame();
    list.AddQuad(band, nullptr, Color{0, 0, 0, 0.75f});
    const int pixelSize = static_cast<int>(18 * scale);
    for (const PlacedGlyph& g : LayoutText(*font, {{notice_, std::nullopt}}, band, pixelSize, TextAnchor::MiddleCenter,
                                           false, 1, Color{1, 0.85f, 0.3f, 1}))
        list.AddQuad(g.rect, &font->atlas(), g.color, g.uv);
}

// A new notice replaces the current one and restarts its time.
void UiModule::ShowNotice(std::string text, double seconds) {
    notice_ = std::move(text);
    noticeUntil_ = Engine::Current().time().unscaledTime + seconds;
}

void UiModule::SceneUnloading(Scene&) { EventSystem::Current().CancelAll(); }

}  // namespace engine
