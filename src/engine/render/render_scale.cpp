#include "engine/render/render_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
float gShare = RenderScale::kMax;  // 0: automatic
constexpr float kStep = 0.05f;
constexpr float kHighest = 0.85f, kAim = 0.75f, kLowest = 0.6f;  // of the budget

float Quantised(float share) {
    return std::clamp(std::round(share / kStep) * kStep, RenderScale::kMin, RenderScale::kMax);
}
}  // namespace

float RenderScale::budgetMs = RenderScale::kDefaultBudgetMs;

void RenderScale::Set(float share) {
    gShare = share <= 0 ? 0 : std::clamp(share, kMin, kMax);
}

bool RenderScale::automatic() {
    return gShare <= 0;
}

float RenderScale::fixedShare() {
    return automatic() ? kMax : gShare;
}

bool RenderScale::Parse(const char* text, float& share) {
    if (std::strcmp(text, "auto") == 0) {
        share = 0;
        return true;
    }
    char* end = nullptr;
    const float v = std::strtof(text, &end);
    if (end == text || *end != '\0' || !(v > 0 && v <= 1)) return false;
    share = v;
    return true;
}

void AutoScaler::Reset(float share) {
    share_ = Quantised(share);
    count_ = 0;
}

void AutoScaler::AddFrame(float busyMs) {
    if (!(busyMs >= 0) || !std::isfinite(busyMs)) return;
    recent_[count_++] = busyMs;
    if (count_ < kWindow) return;
    count_ = 0;
    // The second slowest of the window: one hitch (a scene load, a new texture) is not a trend.
    std::array<float, kWindow> sorted = recent_;
    std::nth_element(sorted.begin(), sorted.end() - 2, sorted.end());
    const float slow = sorted[kWindow - 2];
    // The slow frames are kept to between 60 % and 85 % of the budget: the machine's own swings
    // (a quarter either way over seconds, on a shared host) must not carry them past it before
    // the next window steps down.
    const float budget = RenderScale::budgetMs;
    if (slow > kHighest * budget) {
        // Aim inside the band, supposing the whole frame scales with the pixels.
        share_ = Quantised(std::min(share_ - kStep, share_ * std::sqrt(kAim * budget / slow)));
    } else if (slow < kLowest * budget && share_ < RenderScale::kMax) {
        share_ = Quantised(share_ + kStep);
    }
}

}  // namespace engine
