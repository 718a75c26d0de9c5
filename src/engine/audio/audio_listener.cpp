/*
 * Keeps the enabled listeners in an ActiveSet, which OnEnable joins and OnDisable leaves, so that
 * Current can return the first one the set visits and pass over the others.
 */
#include "engine/audio/audio_listener.h"

#include "engine/runtime/active_set.h"
#include "engine/runtime/statics.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioListener)

float AudioListener::volume = 1;
ENGINE_STATIC_FIELD(AudioListener, volume);

AudioListener* AudioListener::Current() {
    AudioListener* first = nullptr;
    ActiveSet<AudioListener>::ForEach([&](AudioListener* l) {
        if (!first) first = l;
    });
    return first;
}

void AudioListener::OnEnable() {
    ActiveSet<AudioListener>::Add(this);
}
void AudioListener::OnDisable() {
    ActiveSet<AudioListener>::Remove(this);
}

}  // namespace engine
