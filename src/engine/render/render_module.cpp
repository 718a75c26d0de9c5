#include "engine/render/render_module.h"

#include "engine/render/camera.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/gui.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/runtime/scene.h"

namespace engine {

RenderModule::RenderModule(Window* window) : window_(window) {
    if (window_) renderer_ = std::make_unique<GlRenderer>();
}

RenderModule::~RenderModule() = default;

void RenderModule::BeginFrame() {
    DrawList2D::Frame().Clear();
    GUI::color = Color::White();
}

void RenderModule::Render() {
    if (renderer_)
        renderer_->DrawWorld(Screen::width(), Screen::height());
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
