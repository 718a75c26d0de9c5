#pragma once
// The ear of the scene, usually on the camera: spatial sources are heard from the first enabled
// listener. `volume` is the global listener volume, 0..1, applied to every sound; a new run
// starts it at 1.
#include "engine/runtime/component.h"

namespace engine {

class AudioListener : public Behaviour {
    ENGINE_COMPONENT(AudioListener, Behaviour)
  public:
    static float volume;

    // The first enabled listener on an active object, or null.
    static AudioListener* Current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
