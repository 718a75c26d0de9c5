#pragma once
// A sound source on an object. Rules:
//   - playback is kept on the game's unscaled clock (pitch, not the time scale, sets its pace),
//     stepped by AudioModule in the engine-update phase, so a run without a sound card (or a
//     headless one) reports exactly the same playing state as one with;
//   - with playOnAwake the clip starts from its beginning each time the source becomes enabled
//     and active; disabling or deactivating it stops everything it plays;
//   - Play() restarts the clip; Play() on a disabled source or without a clip does nothing (a
//     debug line says so); PlayOneShot adds a voice of another clip without touching the main one;
//   - isPlaying is true while any voice sounds (paused voices do not count); a clip that does not
//     loop stops at its end;
//   - PauseAll/ResumeAll pause every playing source and resume every paused one (focus changes);
//   - volume 0..1 and pitch 0..3 are clamped; AudioListener::volume scales everything;
//   - spatialBlend >= 0.5 places the sound at the object (heard from the listener); below it the
//     sound is heard as it is, wherever the object is.
#include "engine/audio/audio_clip.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"

#include <vector>

namespace engine {

class AudioSource : public Behaviour {
    ENGINE_COMPONENT(AudioSource, Behaviour)
  public:
    Asset<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;

    void Play();
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
    void PlayOneShot(const Asset<AudioClip>& oneShot, float volumeScale = 1) {
        PlayOneShot(oneShot.Get(), volumeScale);
    }
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Seconds into the main clip (within one loop); setting it moves the playhead.
    float time() const;
    void SetTime(float seconds);

    static void PauseAll();
    static void ResumeAll();

    // Moves the voices on by dt seconds of unscaled time and updates the output (AudioModule).
    void Advance(float unscaledDt);

    void OnEnable() override;
    void OnDisable() override;
    ~AudioSource() override;

    static void Reflect(TypeBuilder<AudioSource>& t);

  private:
    struct Voice {
        const AudioClip* clip = nullptr;
        double time = 0;
        float volumeScale = 1;
        bool loop = false;
        bool paused = false;
        uint32_t output = 0;  // voice of the audio output; 0 when unheard
    };
    void StartMain();
    void Begin(Voice& v);
    void End(Voice& v);
    struct VoiceParams Params(const Voice& v) const;

    Voice main_;
    bool mainActive_ = false;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
