#pragma once
// The resolution of the 3D view as a share of the window's: fixed, or chosen frame by frame so
// that the frame stays inside its time budget. The UI is always drawn at the window's own
// resolution; a view drawn smaller is stretched to the window with a bilinear filter.
#include <array>
#include <cstddef>

namespace engine {

struct RenderScale {
    // Stretched nearly threefold, faces in the scope still read (the UI is drawn at the window's
    // resolution whatever the share); below it they blur.
    static constexpr float kMin = 0.35f;
    static constexpr float kMax = 1.0f;
    static constexpr float kDefaultBudgetMs = 12.0f;

    // 0 or less: automatic. Otherwise the share, kept to [kMin, kMax].
    static void Set(float share);
    static bool automatic();
    static float fixedShare();
    static float budgetMs;

    // A share read from text: "auto" or a number in (0, 1]; false when it is neither.
    static bool Parse(const char* text, float& share);
};

// Chooses the share of the automatic mode from the measured busy time of recent frames: it
// steps down at once when the slow frames come near the budget (pixels cost with the square of
// the share) and creeps back up when there is room, in steps of 1/20 so that buffers are seldom made
// again.
class AutoScaler {
  public:
    // The time the last frame kept the machine busy (its work, not the wait for the next frame).
    void AddFrame(float busyMs);
    float share() const { return share_; }
    void Reset(float share = RenderScale::kMax);

  private:
    static constexpr size_t kWindow = 20;
    std::array<float, kWindow> recent_{};
    size_t count_ = 0;
    float share_ = RenderScale::kMax;
};

}  // namespace engine
