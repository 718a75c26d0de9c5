#pragma once
// A view into the world: vertical field of view in degrees, clip planes, a viewport rectangle in
// screen fractions (it may lie partly off screen: the projection covers the whole rectangle and
// the visible part is shown), a depth (lower draws first) and a mask of layers it draws. A camera
// with a target texture draws into that texture instead of the screen, its rectangle a fraction
// of the texture.
#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "engine/runtime/named_enum.h"

#include <optional>
#include <vector>

namespace engine {

class Texture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

struct Ray {
    Vector3 origin;
    Vector3 direction;
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A rectangle in pixels, origin at the bottom left.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class Camera : public Behaviour {
    ENGINE_COMPONENT(Camera, Behaviour)
  public:
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Vector4 rect{0, 0, 1, 1};  // x, y, width, height as fractions of the screen
    float depth = 0;
    int cullingMask = -1;  // bit n draws layer n
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    Asset<Texture> targetTexture;  // empty: the screen
    // Screen pixels this camera is limited to, when an overlay hides the rest of its view (a
    // round sight): nothing outside is drawn. Set at run time, never read from files.
    std::optional<PixelRect> screenClip;
    // Narrower still: only the disc of this centre (x, y) and radius (z) in screen pixels is
    // drawn; set at run time with `screenClip` round it.
    std::optional<Vector3> screenDisc;

    void OnEnable() override;
    void OnDisable() override;

    // Draws this camera into its target texture once, in this frame's drawing phase, whether it
    // is enabled or not (a disabled camera with a target is a picture taken on request). Without
    // a target, or with nothing to draw on (headless), it does nothing.
    void Render();
    // The cameras asked to render since the last call, still alive, in the order they asked.
    static std::vector<Camera*> TakeRenderRequests();

    // In pixels of the screen, or of the target texture when there is one.
    PixelRect pixelRect() const;
    float aspect() const;
    // GL clip space from the left-handed world.
    Matrix4 viewMatrix() const;
    Matrix4 projectionMatrix() const;
    // Pixels from the bottom left of the screen; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;
    bool DrawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0;
    }

    // The first enabled camera on an active object tagged "MainCamera", else null.
    static Camera* main();
    // Enabled cameras on active objects, by ascending depth (ties: the order they were enabled).
    static std::vector<Camera*> allCameras();

    static void Reflect(TypeBuilder<Camera>& t);
};

}  // namespace engine

ENGINE_ENUM_FIELD_NAMES(engine::CameraClearFlags, "Skybox", "SolidColor", "Depth", "Nothing")
