#pragma once
// Drawn UI elements. A Graphic has a colour and can be a pointer target; a Selectable on the
// same object or above tints it (greyed when not interactable).
#include "engine/render/draw_list_2d.h"
#include "engine/runtime/named_enum.h"
#include "engine/render/texture.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"

#include <vector>

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
    ENGINE_COMPONENT(Graphic, Behaviour)
public:
    Color color = Color::White();
    bool raycastTarget = true;
    Color tint = Color::White();  // set by the selectable that drives this graphic

    RectTransform* rectTransform() const;
    Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
    virtual void Draw(DrawList2D& list, const Rect& rect, float scale) const;

    static void Reflect(TypeBuilder<Graphic>& t);
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    ENGINE_COMPONENT(Image, Graphic)
public:
    Asset<Texture> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    // Radial: the start direction, 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  // radial only

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // kept in [0, 1]
    void Awake() override;
    void Draw(DrawList2D& list, const Rect& rect, float scale) const override;

    static void Reflect(TypeBuilder<Image>& t);

    // The outline of the filled part of `rect` for a radial fill: the centre, then the points
    // on the border swept from the origin (corners included), in screen pixels.
    static std::vector<Vector2> RadialOutline(const Rect& rect, float amount, int origin, bool clockwise);

private:
    float fillAmount_ = 1;  // read from files as "fillAmount", clamped on Awake
};

}  // namespace engine

ENGINE_ENUM_FIELD_NAMES(engine::ImageType, "Simple", "Filled")
ENGINE_ENUM_FIELD_NAMES(engine::FillMethod, "Horizontal", "Vertical", "Radial360")
