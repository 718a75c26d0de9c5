#include "engine/render/render_module.h"

#include "engine/render/camera.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/gui.h"
#include "engine/render/render_settings.h"
#include "engine/window/screen.h"
#include "engine/window/window.h"
#include "engine/runtime/scene.h"

#include <chrono>

namespace engine {

RenderModule::RenderModule(Window* window) : window_(window) {
    if (window_) renderer_ = std::make_unique<GlRenderer>();
}

RenderModule::~RenderModule() = default;

void RenderModule::BeginFrame() {
    DrawList2D::Frame().Clear();
    GUI::color = Color::White();
    if (!renderer_) return;
    // The last frame's work ran from its start to its presentation; the wait after it is not
    // work and is left out.
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const double shown = window_->lastShownAt();
    if (frameStartedAt_ > 0 && shown > frameStartedAt_)
        autoScaler_.AddFrame(static_cast<float>((shown - frameStartedAt_) * 1000));
    frameStartedAt_ = now;
}

float RenderModule::viewShare() const {
    return RenderScale::automatic() ? autoScaler_.share() : RenderScale::fixedShare();
}

void RenderModule::Render() {
    if (renderer_)
        renderer_->DrawWorld(Screen::width(), Screen::height(), viewShare());
    else
        Camera::TakeRenderRequests();  // nothing to draw on: the pictures keep what they show
}

void RenderModule::AfterGUI() {
    if (renderer_) renderer_->Draw2D(Screen::width(), Screen::height());
}

void RenderModule::RedrawLastFrame() {
    Render();
    AfterGUI();
}

void RenderModule::SceneLoaded(Scene& scene) {
    RenderSettings::Current() = RenderSettings::FromScene(scene.settings());
}

}  // namespace engine
