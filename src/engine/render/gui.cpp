/*
 * Queues textured quads on the frame's 2D draw list, turning top-left screen coordinates into the
 * list's bottom-up ones and multiplying in the shared tint.
 */
#include "engine/render/gui.h"

#include "engine/window/screen.h"

namespace engine {

Color GUI::color = Color::White();

void GUI::DrawTexture(const Rect& position, const Texture* texture) {
    DrawTexture(position, texture, Color::White());
}

void GUI::DrawTexture(const Rect& position, const Texture* texture, const Color& tint) {
    // On a screen 600 high, a rectangle at y 10 and 50 tall gets 540, its lower edge measured from
    // the bottom.
    const float flippedY = static_cast<float>(Screen::height()) - position.y - position.height;
    const Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    DrawList2D::Frame().AddQuad(Rect{position.x, flippedY, position.width, position.height},
                                texture, c);
}

}  // namespace engine
