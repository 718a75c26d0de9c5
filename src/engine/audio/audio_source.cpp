/*
 * Keeps each source's playback position on the game clock and mirrors it to voices of the audio
 * output. A source has one main voice and up to 16 one-shots; Begin asks the output for a voice,
 * End gives it back, and Advance moves the times on and ends what has finished. A voice with
 * output id 0 is unheard, yet its time runs and it ends like the others. A Voice does not release
 * itself, so End must run before one is dropped or overwritten.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_module.h"
#include "engine/runtime/active_set.h"
#include "engine/platform/log.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource)

namespace {
// One source rarely needs more; past this the oldest one-shot makes room.
constexpr size_t kMaxOneShots = 16;

// Looked up at each use instead of being stored, so a source does not hold on to an output that
// has gone with its module.
AudioOutput* Output() {
    AudioModule* m = AudioModule::Instance();
    return m ? &m->output() : nullptr;
}
}  // namespace

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

VoiceParams AudioSource::Params(const Voice& v) const {
    VoiceParams p;
    // Only the lower end of volumeScale is limited, so volume 0.5 with a scale of 3 gives a gain
    // of 1.5.
    p.gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * std::max(0.0f, v.volumeScale);
    p.pitch = std::clamp(pitch, 0.0f, 3.0f);
    p.loop = v.loop;
    p.spatial = spatialBlend >= 0.5f;
    p.position = transform()->position();
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    return p;
}

void AudioSource::Begin(Voice& v) {
    v.paused = false;
    AudioOutput* out = Output();
    v.output = out && v.clip ? out->Start(*v.clip, Params(v), v.time) : 0;
}

void AudioSource::End(Voice& v) {
    if (v.output)
        if (AudioOutput* out = Output()) out->Release(v.output);
    v.output = 0;
}

void AudioSource::StartMain() {
    const AudioClip* c = clip.Get();
    if (!c) {
        LogDebug("{}: Play with no clip", Describe());
        return;
    }
    End(main_);
    main_ = Voice{c, 0, 1, loop, false, 0};
    mainActive_ = true;
    Begin(main_);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        LogDebug("{}: Play on a disabled or inactive source does nothing", Describe());
        return;
    }
    StartMain();
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        LogDebug("{}: PlayOneShot with no clip", Describe());
        return;
    }
    if (!isActiveAndEnabled()) {
        LogDebug("{}: PlayOneShot on a disabled or inactive source does nothing", Describe());
        return;
    }
    if (oneShots_.size() >= kMaxOneShots) {
        End(oneShots_.front());
        oneShots_.erase(oneShots_.begin());
    }
    oneShots_.push_back(Voice{oneShot, 0, volumeScale, false, false, 0});
    // Begin works on the stored element, because it writes the output id into the voice.
    Begin(oneShots_.back());
}

void AudioSource::Stop() {
    End(main_);
    mainActive_ = false;
    main_.time = 0;
    for (Voice& v : oneShots_) End(v);
    oneShots_.clear();
}

void AudioSource::Pause() {
    AudioOutput* out = Output();
    auto pause = [&](Voice& v) {
        if (v.paused) return;
        // The flag is set even for an unheard voice, since it is what stops its time in Advance.
        v.paused = true;
        if (out && v.output) out->Pause(v.output);
    };
    if (mainActive_) pause(main_);
    for (Voice& v : oneShots_) pause(v);
}

void AudioSource::UnPause() {
    AudioOutput* out = Output();
    auto resume = [&](Voice& v) {
        if (!v.paused) return;
        v.paused = false;
        if (out && v.output) out->Resume(v.output);
    };
    if (mainActive_) resume(main_);
    for (Voice& v : oneShots_) resume(v);
}

bool AudioSource::isPlaying() const {
    if (mainActive_ && !main_.paused) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [](const Voice& v) { return !v.paused; });
}

float AudioSource::time() const {
    if (!mainActive_ || !main_.clip) return 0;
    const double len = main_.clip->length();
    // After SetTime a looping voice can stand exactly at the clip's end; fmod reports that as 0.
    return static_cast<float>(main_.loop && len > 0 ? std::fmod(main_.time, len) : main_.time);
}

void AudioSource::SetTime(float seconds) {
    if (!mainActive_ || !main_.clip) return;
    main_.time =
        std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(main_.clip->length()));
    if (main_.output) {
        // The output cannot seek a voice portably; start a fresh one at the new place.
        const bool paused = main_.paused;
        End(main_);
        // Begin clears the paused flag, which is why it was read beforehand.
        Begin(main_);
        if (paused) Pause();
    }
}

void AudioSource::PauseAll() {
    ActiveSet<AudioSource>::ForEach([](AudioSource* s) {
        if (s->isPlaying()) s->Pause();
    });
}

void AudioSource::ResumeAll() {
    ActiveSet<AudioSource>::ForEach([](AudioSource* s) { s->UnPause(); });
}

void AudioSource::Advance(float unscaledDt) {
    // A negative time step counts as 0. Pitch scales the pace, so 0.1 s at pitch 2 moves a voice
    // by 0.2 s and pitch 0 holds it in place.
    const double step =
        static_cast<double>(std::max(0.0f, unscaledDt)) * std::clamp(pitch, 0.0f, 3.0f);
    AudioOutput* out = Output();
    // Returns false once a voice that does not loop has played to its end.
    auto advance = [&](Voice& v) {
        if (!v.paused) v.time += step;
        // Without a clip the length is 0, so a voice that does not loop ends at once.
        const double len = v.clip ? v.clip->length() : 0;
        if (!v.loop && v.time >= len) {
            End(v);
            return false;
        }
        // Keeps the overshoot: 0.6 s into a 0.5 s clip goes on from 0.1 s.
        if (v.loop && len > 0 && v.time >= len) v.time = std::fmod(v.time, len);
        if (out && v.output) out->Update(v.output, Params(v));
        return true;
    };
    if (mainActive_) {
        main_.loop = loop;  // a change of `loop` applies to the clip that plays
        if (!advance(main_)) {
            mainActive_ = false;
            main_.time = 0;
        }
    }
    // erase_if calls its predicate once for each element, so a one-shot is stepped once while
    // finished ones are removed.
    std::erase_if(oneShots_, [&](Voice& v) { return !advance(v); });
}

void AudioSource::OnEnable() {
    ActiveSet<AudioSource>::Add(this);
    if (playOnAwake && clip) StartMain();
}

void AudioSource::OnDisable() {
    ActiveSet<AudioSource>::Remove(this);
    Stop();
}

// After OnDisable the ids are already 0 and End has nothing to release; with no module to be
// found, End just clears the id.
AudioSource::~AudioSource() {
    End(main_);
    for (Voice& v : oneShots_) End(v);
}

}  // namespace engine
