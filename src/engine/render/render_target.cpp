/*
 * Makes single-coloured textures from JSON descriptions and lets GL draw into a texture by way of
 * a temporary framebuffer. A pass saves the current framebuffer and viewport and binds its own;
 * the caller draws and then calls ReadBack, and the destructor restores what was saved. The
 * texture is held by reference, so it must outlive the pass.
 */
#include "engine/render/render_target.h"

#include "engine/platform/log.h"
#include "engine/render/texture.h"
#include "engine/runtime/json_value.h"
#include "engine/window/gl_functions.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {
// Larger targets are a content mistake that would cost a read-back of that size.
constexpr int kLargestSide = 4096;

int Side(const nlohmann::json& doc, const char* key) {
    // A JSON 256.0 or "256" is refused as well: the value must be written as an integer.
    if (!doc.contains(key) || !doc[key].is_number_integer())
        throw FieldError(std::string("a render texture needs a whole number \"") + key + "\"");
    const int v = doc[key].get<int>();
    if (v < 1 || v > kLargestSide)
        throw FieldError(std::string("\"") + key + "\" is " + std::to_string(v) +
                         "; it must lie in 1 … " + std::to_string(kLargestSide));
    return v;
}

// Clamping comes first so that 1.2 gives 255 instead of running past a byte; adding 0.5 rounds to
// the nearest, so 0.5 becomes 128.
uint8_t Byte(float channel) {
    return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

std::unique_ptr<Texture> RenderTargetFromDescription(const std::string& json) {
    const nlohmann::json doc = nlohmann::json::parse(json);
    if (!doc.is_object()) throw FieldError("a render texture is described by an object");
    auto texture = std::make_unique<Texture>(Side(doc, "width"), Side(doc, "height"));
    Color fill = Color::White();
    if (doc.contains("color")) FieldCodec<Color>::Read(fill, ValueFromJson(doc["color"]), nullptr);
    const uint8_t rgba[4] = {Byte(fill.r), Byte(fill.g), Byte(fill.b), Byte(fill.a)};
    std::vector<uint8_t>& pixels = texture->pixels();
    // Pixels are four bytes each, so i % 4 picks the channel: byte 6 is the blue of the second
    // pixel.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = rgba[i % 4];
    return texture;
}

RenderTargetPass::RenderTargetPass(Texture& target) : target_(target) {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    // The viewport is saved but not changed here, so the drawing code must set one that fits the
    // target.
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, target.width(), target.height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.width(), target.height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    ready_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ready_)
        LogWarn("no offscreen buffer of {} x {} on this driver; a camera's target stays as it was",
                target.width(), target.height());
}

RenderTargetPass::~RenderTargetPass() {
    // The old framebuffer is bound again before the deletions, because deleting a bound
    // framebuffer resets the binding to 0.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2],
               previousViewport_[3]);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void RenderTargetPass::ReadBack() {
    if (!ready_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Rows are written without padding, to match the width * height * 4 bytes the texture holds.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target_.width(), target_.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                 target_.pixels().data());
    // The new version is what gets the pixels uploaded again; a pass that was not ready returns
    // earlier and leaves both as they were.
    target_.MarkChanged();
}

}  // namespace engine
