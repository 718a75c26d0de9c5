#pragma once
// Steers the look axes of the touch-controls layer so that the centre ray of the main camera meets
// a chosen collider. The game sees only the input a player would give, so sway, easing, limits
// and kick all apply. The view eases after the input, so the steering works in pulses: it holds
// the axes for one frame, lets the view settle, learns from the whole turn how far a unit of each
// axis moves the view, and sizes the next pulse to the turn that is left.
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
    // One frame of steering toward the collider's centre; true when the centre ray of the main
    // camera hits that collider and, turning as it turns now, will still hit it three frames on.
    bool Step(const engine::Collider& collider);
    // Lets go of the axes.
    void Release();

    // The view's remaining turn to the aim point, in degrees (across, up), as of the last step.
    engine::Vector2 lastError() const { return lastError_; }

private:
    struct Axis {
        std::string name;
        float gain = 0;      // degrees the view turns for one frame of a unit of axis; 0: unknown
        float command = 0;   // the last pulse
        float pulseFrom = 0; // the view's angle when it was given
        float Pulse(float error, float angle);
        void Learn(float angle);
    };
    void SetAxes(float yaw, float pitch);
    int source_;
    Axis yaw_;
    Axis pitch_;
    bool settling_ = false;
    int settleFrames_ = 0;
    int stillFrames_ = 0;
    engine::Vector2 lastAngles_{0, 0};
    engine::Vector2 lastFrameAngles_{0, 0};
    engine::Vector3 lastTargetCentre_{0};
    bool hasLastFrame_ = false;
    engine::Vector2 lastError_{0, 0};
};

}  // namespace app
