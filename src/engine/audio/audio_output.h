#pragma once
// Where sound goes: an OpenAL Soft device, or (when no device opens, and for headless runs) its
// loopback renderer, which mixes into memory in step with the game clock and so needs no sound
// card and repeats exactly. If even that is unavailable the output is silent. Playback state is
// kept by the sources on the game clock whatever the output, so none of this changes what the
// game sees. OpenAL stays inside openal_output.cpp.
#include "engine/runtime/math.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

enum class AudioOutputKind { Device, Loopback, Silent };

struct VoiceParams {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool spatial = false;  // placed in the world; otherwise heard at the listener
    Vector3 position{0, 0, 0};
    float minDistance = 1;
    float maxDistance = 500;
};

// Peak levels of the last mixed block per channel, 0..1 (loopback only; 0 otherwise).
struct AudioMixLevel {
    float left = 0;
    float right = 0;
};

class AudioOutput {
  public:
    // With preferDevice the default device is tried first; then the loopback renderer; then none.
    static std::unique_ptr<AudioOutput> Open(bool preferDevice);
    // The silent output, with no OpenAL at all.
    static std::unique_ptr<AudioOutput> OpenSilent();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    AudioOutputKind kind() const;
    const char* kindName() const;

    // A playing voice of the clip from `offsetSeconds`; 0 when none could be had (silent output,
    // every OpenAL source in use), which the caller treats as a voice that is heard by no one.
    uint32_t Start(const AudioClip& clip, const VoiceParams& params, double offsetSeconds);
    void Update(uint32_t voice, const VoiceParams& params);
    void Pause(uint32_t voice);
    void Resume(uint32_t voice);
    void Release(uint32_t voice);
    size_t liveVoices() const;

    void SetListener(float gain, Vector3 position, Quaternion rotation);
    // The loopback renderer mixes this much sound; a device plays on its own clock.
    void Advance(double seconds);
    AudioMixLevel lastMix() const;
    // Total frames mixed by the loopback renderer since it opened.
    uint64_t mixedFrames() const;

  private:
    struct Impl;
    explicit AudioOutput(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
