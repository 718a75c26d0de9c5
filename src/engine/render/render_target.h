#pragma once
// Textures that cameras draw into. Content describes one in textures/NAME.json by its size and
// the colour it shows until a camera has drawn into it:
//     {"width": 256, "height": 256, "color": "#7C7F84"}
// A camera's picture is read back into the texture's pixels, so the UI shows it as it shows any
// other texture. Headless nothing draws into it and it keeps its colour.
#include <memory>
#include <string>

namespace engine {

class Texture;

// The blank texture a description gives; throws a FieldError or a JSON error when it is bad.
std::unique_ptr<Texture> RenderTargetFromDescription(const std::string& json);

// An offscreen colour and depth buffer of the texture's size, bound for drawing while it lives;
// the framebuffer and viewport bound before are restored when it goes. Needs a GL context.
class RenderTargetPass {
  public:
    explicit RenderTargetPass(Texture& target);
    ~RenderTargetPass();
    RenderTargetPass(const RenderTargetPass&) = delete;
    RenderTargetPass& operator=(const RenderTargetPass&) = delete;

    // False when the driver cannot make such a buffer; nothing should be drawn then.
    bool ready() const { return ready_; }
    // Copies what was drawn into the texture's pixels (bottom row first, as textures keep them).
    void ReadBack();

  private:
    Texture& target_;
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int previousFramebuffer_ = 0;
    int previousViewport_[4] = {0, 0, 0, 0};
    bool ready_ = false;
};

}  // namespace engine
