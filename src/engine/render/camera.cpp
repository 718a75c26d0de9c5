/*
 * Converts between world, viewport and screen coordinates for a perspective camera, and keeps the
 * enabled cameras and the render requests. OnEnable and OnDisable maintain the list that main()
 * and allCameras() choose from, while Render() queues a camera until TakeRenderRequests() drains
 * the queue. World points pass through the view and projection matrices, then pixelRect(); the way
 * back is computed from the field of view without inverting them.
 */
#include "engine/render/camera.h"

#include "engine/window/screen.h"
#include "engine/render/texture.h"
#include "engine/runtime/game_object.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <utility>

namespace engine {

namespace {
std::vector<Camera*> gCameras;
// Refs, not raw pointers, because a camera may be destroyed between its request and the drain.
std::vector<Ref<Camera>> gRenderRequests;
}  // namespace

ENGINE_REGISTER_COMPONENT(Camera)

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("targetTexture", &Camera::targetTexture)
        .Method("Render", &Camera::Render);
}

void Camera::OnEnable() {
    gCameras.push_back(this);
}
void Camera::OnDisable() {
    std::erase(gCameras, this);
}

void Camera::Render() {
    if (targetTexture) gRenderRequests.push_back(this);
}

std::vector<Camera*> Camera::TakeRenderRequests() {
    std::vector<Camera*> out;
    // The queue is emptied before the loop runs. A camera that asked twice is returned once, at
    // its first place.
    for (const Ref<Camera>& c : std::exchange(gRenderRequests, {}))
        if (Camera* cam = c.Get(); cam && std::find(out.begin(), out.end(), cam) == out.end())
            out.push_back(cam);
    return out;
}

PixelRect Camera::pixelRect() const {
    const Texture* target = targetTexture.Get();
    const float w = static_cast<float>(target ? target->width() : Screen::width());
    const float h = static_cast<float>(target ? target->height() : Screen::height());
    return {rect.x * w, rect.y * h, rect.z * w, rect.w * h};
}

float Camera::aspect() const {
    const PixelRect r = pixelRect();
    // A target of zero height gives 1 instead of a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4 Camera::viewMatrix() const {
    const Transform* t = transform();
    // Built from position and rotation alone, so the object's scale does not distort the view.
    const Matrix4 world =
        glm::translate(Matrix4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    // Flipping Z turns the left-handed eye space (looking down +Z) into GL's.
    return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(world);
}

Matrix4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector4 eye = viewMatrix() * Vector4(world, 1);
    const Vector4 clip = projectionMatrix() * eye;
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const PixelRect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const PixelRect r = pixelRect();
    const Vector2 viewport{r.width > 0 ? (screen.x - r.x) / r.width : 0,
                           r.height > 0 ? (screen.y - r.y) / r.height : 0};
    // A point at depth z lies on the plane z in front of the camera, not at distance z.
    const float tanHalf = std::tan(glm::radians(fieldOfView) / 2);
    // With a 90 degree field of view and aspect 1, tanHalf is 1, so viewport (1, 0.5) at depth 10
    // becomes (10, 0, 10): the right edge, 10 units ahead.
    const Vector3 local{(viewport.x * 2 - 1) * tanHalf * aspect() * screen.z,
                        (viewport.y * 2 - 1) * tanHalf * screen.z, screen.z};
    return transform()->position() + transform()->rotation() * local;
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    const float tanHalf = std::tan(glm::radians(fieldOfView) / 2);
    const Vector3 local{(viewport.x * 2 - 1) * tanHalf * aspect(), (viewport.y * 2 - 1) * tanHalf,
                        1};
    // `local` has z = 1, so scaling it by nearClipPlane puts the origin on the near plane. Away
    // from the centre it is longer than 1, so the direction is normalized separately.
    const Vector3 origin =
        transform()->position() + transform()->rotation() * (local * nearClipPlane);
    return {origin, Vec3::Normalized(transform()->rotation() * local)};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const PixelRect r = pixelRect();
    return ViewportPointToRay({r.width > 0 ? (screen.x - r.x) / r.width : 0,
                               r.height > 0 ? (screen.y - r.y) / r.height : 0});
}

Camera* Camera::main() {
    for (Camera* c : gCameras)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    // Sorts a copy, as gCameras must keep the order of enabling that main() and ties in depth rely
    // on.
    std::vector<Camera*> out = gCameras;
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

}  // namespace engine
