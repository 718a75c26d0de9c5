#pragma once
// Immediate-mode drawing for OnGUI: coordinates in pixels from the top left of the screen.
#include "engine/render/draw_list_2d.h"

namespace engine {

class Texture;

struct GUI {
    // Tints everything drawn after it this frame; back to white at the start of each frame.
    static Color color;
    static void DrawTexture(const Rect& position, const Texture* texture);
    static void DrawTexture(const Rect& position, const Texture* texture, const Color& tint);
};

}  // namespace engine
