#pragma once
// Steers the look axes of the touch-controls layer, frame by frame, so that the centre ray of the
// main camera meets a chosen collider. The game sees only the input a player would give, so
// sway, easing, limits and kick all apply; the steering learns how far a unit of each axis turns
// the view from what the last frames did.
#include "engine/runtime/math.h"

#include <string>

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace app {

// The collider of a person to aim at: the head is the box or sphere on the object (or the first
// one below it), the body its capsule.
engine::Collider* AimCollider(engine::GameObject& person, bool head);

class LookSteering {
public:
    LookSteering();
    ~LookSteering();
    // Sets this frame's look axes toward the collider's centre; true when the centre ray of the
    // main camera already hits that collider.
    bool Step(const engine::Collider& collider);
    // Lets go of the axes.
    void Release();

    // The view's remaining turn to the aim point, in degrees (yaw, pitch), as of the last step.
    engine::Vector2 lastError() const { return lastError_; }

private:
    struct Axis {
        std::string name;
        float gain = 0;          // degrees turned per unit of axis held for a frame; 0: not learnt
        float lastCommand = 0;
        float lastAngle = 0;
        bool hasLast = false;
        float lastError = 0;
        int framesGrowing = 0;  // frames in a row the error grew while steering
        float Command(float error, float angle);
    };
    int source_;
    Axis yaw_;
    Axis pitch_;
    engine::Vector2 lastError_{0, 0};
};

}  // namespace app
