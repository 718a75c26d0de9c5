/*
 * Each Update moves the active sources on by the unscaled time step, then hands the listener's
 * volume and pose to the output, and last lets the output advance. The order matters for the
 * loopback renderer, which mixes in Advance and so hears this frame's voices and listener.
 */
#include "engine/audio/audio_module.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/active_set.h"
#include "engine/runtime/time.h"
#include "engine/runtime/transform.h"

namespace engine {

AudioModule::AudioModule(Output preferred)
    : output_(preferred == Output::None ? AudioOutput::OpenSilent()
                                        : AudioOutput::Open(preferred == Output::Device)) {
    // Samples nobody can hear are not made; a clip's length is all the sources need.
    AudioClip::renderOnLoad = preferred != Output::None;
}

AudioModule::~AudioModule() = default;

AudioModule* AudioModule::Instance() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindModule<AudioModule>() : nullptr;
}

void AudioModule::Update(float /*scaledDt*/) {
    // Sound keeps its pace whatever the time scale.
    const float dt = Time::unscaledDeltaTime();
    Engine& engine = Engine::Current();
    ActiveSet<AudioSource>::ForEach(
        [&](AudioSource* s) { engine.Guard(s, "AudioSource", [&] { s->Advance(dt); }); });
    // With no enabled listener the ear stays at the origin with this rotation, so spatial sources
    // are still placed somewhere.
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    if (AudioListener* ear = AudioListener::Current()) {
        position = ear->transform()->position();
        rotation = ear->transform()->rotation();
    }
    output_->SetListener(AudioListener::volume, position, rotation);
    output_->Advance(dt);
}

}  // namespace engine
