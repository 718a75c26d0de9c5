/*
 * Plays keyed clips on an object and those below it, blending the clips that run at the same time.
 * The public calls only change the time, weight and fade of the per-clip states. Evaluate moves
 * these on, has Apply write the blended values to transforms and component fields, and then stops
 * what has ended. The states are built from the clip list on demand, so each entry point binds
 * before it reads them.
 */
#include "engine/anim/animation.h"

#include "engine/runtime/active_set.h"
#include "engine/platform/log.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/transform.h"

#include <cmath>
#include <map>

namespace engine {

ENGINE_REGISTER_COMPONENT(Animation)

void Animation::Reflect(TypeBuilder<Animation>& t) {
    t.Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically);
}

// Never zero, because LocalTime divides by it: a missing or empty clip counts as one second long.
float AnimationState::length() const {
    return clip_ && clip_->length > 0 ? clip_->length : 1.0f;
}

// Rebuilds the states only when an entry's name or clip name has changed, so calling it every
// frame is cheap. A clip that did not resolve is not tried again until the list changes.
void Animation::Bind() {
    std::vector<std::string> keys;
    for (const AnimationClipEntry& e : clips) keys.push_back(e.name + "\n" + e.clip.name);
    if (keys == boundKeys_) return;
    boundKeys_ = keys;
    std::vector<std::unique_ptr<AnimationState>> old = std::move(states_);
    states_.clear();
    for (const AnimationClipEntry& e : clips) {
        const AnimationClip* c = e.clip.Get();
        if (!c) continue;  // the loader logged why
        auto s = std::make_unique<AnimationState>();
        s->name = e.name.empty() ? e.clip.name : e.name;
        s->clip_ = c;
        s->wrapMode = c->wrapMode;
        // Moving the old state over keeps its time, weight and fade, and its address, so pointers
        // from GetState survive for clips still listed. States of removed clips are destroyed.
        for (auto& o : old)  // a clip list edited at run time keeps the states it still has
            if (o && o->name == s->name && o->clip_ == c) s = std::move(o);
        states_.push_back(std::move(s));
    }
}

AnimationState* Animation::GetState(const std::string& name) {
    Bind();
    for (auto& s : states_)
        if (s->name == name) return s.get();
    LogDebug("{}: there is no clip named '{}'", Describe(), name);
    return nullptr;
}

void Animation::OnEnable() {
    ActiveSet<Animation>::Add(this);
    // Disabling does not reset the states, so on enabling again the default clip goes on from the
    // time it had reached.
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::OnDisable() {
    ActiveSet<Animation>::Remove(this);
}

// Rewinds the state but leaves the animated objects in the pose last written.
void Animation::StopState(AnimationState& s) {
    s.enabled = false;
    s.time = 0;
    s.weight = 0;
    s.fadeRate = 0;
}

bool Animation::Play() {
    return Play(clip);
}

// Cuts to the clip at full weight and stops the others. The target's time is left alone: a stopped
// clip starts at 0, one already running carries on without a restart.
bool Animation::Play(const std::string& name) {
    AnimationState* target = GetState(name);
    if (!target) return false;
    for (auto& s : states_)
        if (s.get() != target) StopState(*s);
    target->enabled = true;
    target->weight = target->targetWeight = 1;
    target->fadeRate = 0;
    return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength) {
    AnimationState* target = GetState(name);
    if (!target) return;
    if (fadeLength <= 0) {
        Play(name);
        return;
    }
    // Weight per second: a fade of 0.25 s gives 4, so a step of 0.05 s moves a weight by 0.2 and a
    // full fade takes five steps.
    const float rate = 1.0f / fadeLength;
    for (auto& s : states_) {
        if (s.get() == target || !s->enabled) continue;
        s->targetWeight = 0;
        s->fadeRate = rate;
    }
    // A target that is already playing keeps its weight and rises from there, which avoids a jump
    // when a fade is reversed halfway.
    if (!target->enabled) {
        target->enabled = true;
        target->weight = 0;
    }
    target->targetWeight = 1;
    target->fadeRate = rate;
}

void Animation::Stop() {
    Bind();
    for (auto& s : states_) StopState(*s);
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = GetState(name)) StopState(*s);
}

// Searches by itself instead of through GetState, so asking about an unknown clip logs nothing.
bool Animation::IsPlaying(const std::string& name) {
    Bind();
    for (auto& s : states_)
        if (s->name == name) return s->enabled;
    return false;
}

bool Animation::isPlaying() {
    Bind();
    for (auto& s : states_)
        if (s->enabled) return true;
    return false;
}

namespace {

struct Accumulator {
    Vector4 sum{0, 0, 0, 0};
    float weight = 0;
    const ClipCurve* curve = nullptr;
};

// Where a playing clip is in its own time line, by wrap mode.
float LocalTime(const AnimationState& s) {
    const double len = s.length();
    switch (s.wrapMode) {
        case WrapMode::Loop: {
            // The remainder takes the sign of the time, so backward play needs the shift: time
            // -0.25 in a clip of length 1 becomes 0.75.
            const double t = std::fmod(s.time, len);
            return static_cast<float>(t < 0 ? t + len : t);
        }
        case WrapMode::PingPong: {
            // One cycle is there and back: with length 2, time 3 lies on the way back and gives 4
            // - 3 = 1.
            double t = std::fmod(std::abs(s.time), 2 * len);
            return static_cast<float>(t > len ? 2 * len - t : t);
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            return static_cast<float>(std::clamp(s.time, 0.0, len));
    }
    return 0;
}

void WriteField(Component& c, const std::string& fieldName, const Accumulator& a) {
    const FieldInfo* field = c.GetType().FindField(fieldName);
    if (!field) return;
    const Vector4 v = a.sum / a.weight;
    // Reflection hands vectors and colours over as lists of numbers; the keyed value goes back
    // in the same shape, so any float, vector or colour field can be animated.
    const Value current = field->get(c);
    Value next;
    if (current.Is<float>()) {
        next = Value(v.x);
    } else if (const Value::Array* a = current.As<Value::Array>();
               a && !a->empty() && a->size() <= 4) {
        Value::Array out;
        for (size_t i = 0; i < a->size(); ++i) {
            // One element that is not a float rejects the whole field, so no partly converted
            // value is written.
            if (!(*a)[i].Is<float>()) return;
            out.emplace_back(v[static_cast<int>(i)]);
        }
        next = Value(std::move(out));
    } else {
        return;
    }
    try {
        field->set(c, next, nullptr);
    } catch (const FieldError&) {
        // Not a field a curve can drive; the curve is skipped.
    }
}

}  // namespace

void Animation::Evaluate(float dt) {
    Bind();
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.enabled) continue;
        if (s.fadeRate > 0) {
            const float step = s.fadeRate * dt;
            s.weight = s.weight < s.targetWeight ? std::min(s.targetWeight, s.weight + step)
                                                 : std::max(s.targetWeight, s.weight - step);
            // The exact comparison works because min and max return the target itself once the
            // step reaches it.
            if (s.weight == s.targetWeight) s.fadeRate = 0;
        }
        s.time += static_cast<double>(dt) * s.speed;
    }
    // Must come before the stopping pass: a Once clip that has run past its end is clamped to its
    // last key and written here, and StopState would first rewind it.
    Apply();
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.enabled) continue;
        const bool faded = s.targetWeight == 0 && s.weight <= 0 && s.fadeRate == 0;
        // The test below zero ends clips played backwards. Such a clip must be given a later start
        // time, since from 0 its first step already ends it.
        const bool ended = s.wrapMode == WrapMode::Once && (s.time >= s.length() || s.time < 0);
        if (faded || ended) StopState(s);
    }
}

// Writes the pose for the current times and weights without advancing or stopping anything.
void Animation::Sample() {
    Bind();
    Apply();
}

void Animation::Apply() {
    // One accumulator per (object, property) so that fading clips blend on shared properties.
    std::map<std::pair<Object*, std::string>, Accumulator> targets;
    for (auto& sp : states_) {
        const AnimationState& s = *sp;
        if (!s.enabled || !s.clip_ || s.weight <= 0) continue;
        const float t = LocalTime(s);
        for (const ClipCurve& curve : s.clip_->curves) {
            Transform* at = curve.path.empty() ? transform() : transform()->Find(curve.path);
            if (!at) continue;
            Object* owner = at;
            std::string key;
            switch (curve.target) {
                case ClipCurve::Target::LocalPosition:
                    key = "p";
                    break;
                case ClipCurve::Target::LocalEulerAngles:
                    key = "r";
                    break;
                case ClipCurve::Target::LocalScale:
                    key = "s";
                    break;
                case ClipCurve::Target::Field: {
                    Component* found = nullptr;
                    // Base types match too, so a curve may name a base class. The first matching
                    // component wins.
                    for (Component* c : at->gameObject()->Components())
                        for (const TypeInfo* ti = &c->GetType(); ti && !found; ti = ti->base)
                            if (ti->name == curve.component) found = c;
                    if (!found) continue;
                    owner = found;
                    // The prefix keeps a field named "p" apart from the position key.
                    key = "f" + curve.field;
                    break;
                }
            }
            Accumulator& a = targets[{owner, key}];
            a.sum += curve.Sample(t) * s.weight;
            a.weight += s.weight;
            a.curve = &curve;
        }
    }
    for (const auto& [where, a] : targets) {
        if (a.weight <= 0) continue;
        // Dividing by the total weight makes weights relative: 2 at 0.25 and 6 at 0.75 give 5,
        // while a lone clip at weight 0.2 still applies its full value.
        const Vector4 v = a.sum / a.weight;
        switch (a.curve->target) {
            case ClipCurve::Target::LocalPosition:
                static_cast<Transform*>(where.first)->SetLocalPosition({v.x, v.y, v.z});
                break;
            case ClipCurve::Target::LocalEulerAngles:
                static_cast<Transform*>(where.first)->SetLocalEulerAngles({v.x, v.y, v.z});
                break;
            case ClipCurve::Target::LocalScale:
                static_cast<Transform*>(where.first)->SetLocalScale({v.x, v.y, v.z});
                break;
            case ClipCurve::Target::Field:
                WriteField(*static_cast<Component*>(where.first), a.curve->field, a);
                break;
        }
    }
}

}  // namespace engine
