#pragma once
// A canvas draws the UI objects below it over the 3D view. Canvases draw by ascending sorting
// order (a higher order is on top and takes pointer events first); a disabled canvas neither
// draws nor takes events. With a reference resolution the canvas scales with the screen:
// matchWidthOrHeight 0 follows the width, 1 the height, between them a blend.
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

#include <vector>

namespace engine {

class Canvas : public Behaviour {
    ENGINE_COMPONENT(Canvas, Behaviour)
public:
    int sortingOrder = 0;
    Vector2 referenceResolution{0, 0};  // 0: one canvas unit per pixel
    float matchWidthOrHeight = 0.5f;

    void OnEnable() override;
    void OnDisable() override;
    float scaleFactor() const;
    // False when this canvas or one above it is disabled.
    bool IsShown() const;

    // Enabled canvases on active objects, by ascending sorting order (ties: the order they
    // were enabled); nested canvases included.
    static std::vector<Canvas*> Sorted();

    static void Reflect(TypeBuilder<Canvas>& t);
};

}  // namespace engine
