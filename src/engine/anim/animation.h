#pragma once
// The legacy clip player. Each entry of `clips` becomes a state, named by the entry (or by the
// clip asset when the entry has no name). Rules:
//   - Play(name) starts a clip at full weight without blending and stops the others; a clip
//     already playing is not rewound;
//   - CrossFade(name, fade) starts the clip (from its current time) and moves its weight to 1 and
//     every other playing clip's to 0 over `fade` seconds; a clip that reaches weight 0 stops;
//   - a Once clip shows its last frame, then stops and rewinds at its end; Loop, PingPong and
//     ClampForever keep playing; normalizedTime = time / length, loops counted in its integer part;
//   - state speed multiplies; time advances on scaled time in the engine-update phase;
//   - with playAutomatically, the default clip plays each time the component becomes enabled.
// Where several playing clips key one property, their values are averaged by weight.
#include "engine/anim/animation_clip.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AnimationClipEntry {
    std::string name;
    Asset<AnimationClip> clip;
    static void Reflect(StructFields<AnimationClipEntry>& f) {
        f.Field("name", &AnimationClipEntry::name).Field("clip", &AnimationClipEntry::clip);
    }
};

class AnimationState {
  public:
    std::string name;
    float speed = 1;
    WrapMode wrapMode = WrapMode::Once;
    double time = 0;  // seconds played, counting loops
    float weight = 0;
    bool enabled = false;  // playing

    float length() const;
    float normalizedTime() const { return static_cast<float>(time / length()); }
    void SetNormalizedTime(float t) { time = static_cast<double>(t) * length(); }
    const AnimationClip* clip() const { return clip_; }

  private:
    friend class Animation;
    const AnimationClip* clip_ = nullptr;
    float targetWeight = 0;
    float fadeRate = 0;  // weight per second towards targetWeight; 0: no fade
};

class Animation : public Behaviour {
    ENGINE_COMPONENT(Animation, Behaviour)
  public:
    std::string clip;  // the default clip's name
    std::vector<AnimationClipEntry> clips;
    bool playAutomatically = true;

    bool Play();  // the default clip
    bool Play(const std::string& name);
    void CrossFade(const std::string& name, float fadeLength = 0.3f);
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying(const std::string& name);
    bool isPlaying();
    // The state of a clip, or null (with a debug line) when there is no clip of that name.
    AnimationState* GetState(const std::string& name);
    AnimationState* operator[](const std::string& name) { return GetState(name); }

    // Advances the playing clips and writes their values (AnimationModule).
    void Evaluate(float dt);
    // Writes the current values of the playing clips without advancing them.
    void Sample();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Animation>& t);

  private:
    void Bind();
    void StopState(AnimationState& s);
    void Apply();

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<std::string> boundKeys_;
};

}  // namespace engine
