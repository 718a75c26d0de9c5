/*
 * Plays clips through OpenAL, either on a sound device or on the loopback renderer that mixes into
 * memory. Open loads the library and tries the device if preferred, then loopback; when nothing
 * opens, the Impl is left without a context and Use turns later playback calls into no-ops. Start
 * uploads a clip once, takes a source from the pool and returns an id; Release puts the source
 * back. Advance does work only for loopback, where it pulls as many frames as the clock has moved.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/openal_library.h"
#include "engine/platform/log.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {
constexpr int kLoopbackRate = 22050;
constexpr size_t kMaxSources = 128;  // below OpenAL Soft's default of 255 mono sources

// The engine's world is left-handed with Z forward; OpenAL's is right-handed with -Z forward.
void ToAl(Vector3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}
}  // namespace

// Owns the device, the context and everything made in it. A default Impl is the silent output:
// with context null, Use returns false before the al table is looked at.
struct AudioOutput::Impl {
    const OpenAlLibrary* al = nullptr;  // set once the library is loaded
    AudioOutputKind kind = AudioOutputKind::Silent;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    // Entries stay until Close. Keying by serial rather than address means that a new clip placed
    // where a freed one was cannot find the old buffer.
    std::unordered_map<uint64_t, ALuint> buffers;  // by clip serial
    std::vector<ALuint> freeSources;
    std::unordered_map<uint32_t, ALuint> voices;  // voice id -> source
    size_t sourcesMade = 0;
    uint32_t nextVoice = 1;
    double pendingSeconds = 0;
    std::vector<int16_t> block;
    AudioMixLevel level;
    uint64_t mixed = 0;

    // On success the new context is current, which the distance model needs since it is set per
    // context. On failure context is null again and the caller must close the device.
    bool MakeContext(const ALCint* attributes) {
        context = al->alcCreateContext(device, attributes);
        if (!context || !al->alcMakeContextCurrent(context)) {
            if (context) al->alcDestroyContext(context);
            context = nullptr;
            return false;
        }
        // With a reference distance of 1 and OpenAL's default rolloff, a source 4 units away plays
        // at a quarter of its gain; nearer than the reference it gets no louder.
        al->alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        return true;
    }

    bool OpenDevice() {
        device = al->alcOpenDevice(nullptr);
        if (!device) return false;
        if (!MakeContext(nullptr)) {
            al->alcCloseDevice(device);
            device = nullptr;
            return false;
        }
        kind = AudioOutputKind::Device;
        return true;
    }

    bool OpenLoopback() {
        if (!al->alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
        // The loopback calls belong to an extension, so their addresses are asked for at run time
        // instead of standing in the table.
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            al->alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            al->alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
            al->alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!open || !supported || !renderSamples) return false;
        device = open(nullptr);
        if (!device) return false;
        if (!supported(device, kLoopbackRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
            al->alcCloseDevice(device);
            device = nullptr;
            return false;
        }
        // Pairs of name and value ended by 0. The format must match what Advance reads: two
        // interleaved 16-bit samples per frame.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_SHORT_SOFT,
                                     ALC_FREQUENCY,
                                     kLoopbackRate,
                                     0};
        if (!MakeContext(attributes)) {
            al->alcCloseDevice(device);
            device = nullptr;
            return false;
        }
        kind = AudioOutputKind::Loopback;
        return true;
    }

    // Two engines (a test's nested run) may each hold an output; AL calls go to the current one.
    bool Use() const {
        if (!context) return false;
        if (al->alcGetCurrentContext() != context) al->alcMakeContextCurrent(context);
        return true;
    }

    // The order matters: OpenAL refuses to delete a buffer that a source still uses, so sources go
    // first, and the context must go before its device. A second call finds no context and
    // returns.
    void Close() {
        if (!Use()) return;
        for (const auto& [id, source] : voices) {
            al->alSourceStop(source);
            al->alDeleteSources(1, &source);
        }
        voices.clear();
        for (ALuint s : freeSources) al->alDeleteSources(1, &s);
        freeSources.clear();
        for (const auto& [serial, buffer] : buffers) al->alDeleteBuffers(1, &buffer);
        buffers.clear();
        al->alcMakeContextCurrent(nullptr);
        al->alcDestroyContext(context);
        al->alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
    }

    ALuint Buffer(const AudioClip& clip) {
        if (auto it = buffers.find(clip.serial()); it != buffers.end()) return it->second;
        ALuint buffer = 0;
        // Reading the error clears it, so a failure left by an earlier call is not blamed on this
        // one.
        al->alGetError();
        al->alGenBuffers(1, &buffer);
        if (al->alGetError() != AL_NO_ERROR) return 0;
        // Samples renders a pending clip here. OpenAL copies the data, so the buffer does not
        // depend on the clip's vector afterwards.
        al->alBufferData(buffer, AL_FORMAT_MONO16, clip.Samples().data(),
                         static_cast<ALsizei>(clip.Samples().size() * sizeof(int16_t)),
                         clip.sampleRate);
        if (al->alGetError() != AL_NO_ERROR) {
            al->alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers.emplace(clip.serial(), buffer);
        return buffer;
    }

    // Reuses a released source before making a new one; gives 0 at the limit or when OpenAL cannot
    // make another.
    ALuint TakeSource() {
        if (!freeSources.empty()) {
            const ALuint s = freeSources.back();
            freeSources.pop_back();
            return s;
        }
        if (sourcesMade >= kMaxSources) return 0;
        ALuint s = 0;
        al->alGetError();
        al->alGenSources(1, &s);
        if (al->alGetError() != AL_NO_ERROR) return 0;
        ++sourcesMade;
        return s;
    }

    void Apply(ALuint s, const VoiceParams& p) const {
        al->alSourcef(s, AL_GAIN, std::max(0.0f, p.gain));
        // OpenAL requires a pitch above 0, so 0 is raised to 0.01.
        al->alSourcef(s, AL_PITCH, std::clamp(p.pitch, 0.01f, 8.0f));
        al->alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        // A sound that is not spatial is placed relative to the listener at 0, 0, 0, so moving the
        // listener does not change it.
        al->alSourcei(s, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
        ALfloat pos[3] = {0, 0, 0};
        if (p.spatial) ToAl(p.position, pos);
        al->alSourcefv(s, AL_POSITION, pos);
        al->alSourcef(s, AL_REFERENCE_DISTANCE, std::max(0.01f, p.minDistance));
        al->alSourcef(s, AL_MAX_DISTANCE, std::max(p.minDistance, p.maxDistance));
    }
};

AudioOutput::AudioOutput(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

AudioOutput::~AudioOutput() {
    impl_->Close();
}

std::unique_ptr<AudioOutput> AudioOutput::Open(bool preferDevice) {
    auto impl = std::make_unique<Impl>();
    std::string why;
    impl->al = LoadOpenAl(why);
    if (!impl->al) {
        LogWarn("audio: {}; the game runs without sound", why);
    } else if (preferDevice && impl->OpenDevice()) {
        LogInfo("audio: playing on '{}'",
                impl->al->alcGetString(impl->device, ALC_DEVICE_SPECIFIER));
    } else if (impl->OpenLoopback()) {
        if (preferDevice) LogInfo("audio: no sound device opened; mixing into memory instead");
    } else {
        LogWarn("audio: OpenAL could not be opened; the game runs without sound");
    }
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<AudioOutput>(new AudioOutput(std::move(impl)));
}

std::unique_ptr<AudioOutput> AudioOutput::OpenSilent() {
    return std::unique_ptr<AudioOutput>(new AudioOutput(std::make_unique<Impl>()));
}

AudioOutputKind AudioOutput::kind() const {
    return impl_->kind;
}

const char* AudioOutput::kindName() const {
    switch (impl_->kind) {
        case AudioOutputKind::Device:
            return "device";
        case AudioOutputKind::Loopback:
            return "loopback";
        case AudioOutputKind::Silent:
            return "silent";
    }
    return "silent";
}

uint32_t AudioOutput::Start(const AudioClip& clip, const VoiceParams& params,
                            double offsetSeconds) {
    Impl& m = *impl_;
    // Use is tested first, so a silent output does not make a pending clip render its samples.
    if (!m.Use() || clip.Samples().empty()) return 0;
    const OpenAlLibrary* al = m.al;
    const ALuint buffer = m.Buffer(clip);
    if (!buffer) return 0;
    // Taken after the buffer, so a failed upload does not leave a source out of the pool.
    const ALuint source = m.TakeSource();
    if (!source) return 0;
    al->alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    m.Apply(source, params);
    al->alSourcef(
        source, AL_SEC_OFFSET,
        static_cast<ALfloat>(std::clamp(offsetSeconds, 0.0, static_cast<double>(clip.length()))));
    al->alSourcePlay(source);
    const uint32_t id = m.nextVoice++;
    // 0 means no voice to the callers, so the counter skips it when it wraps.
    if (m.nextVoice == 0) m.nextVoice = 1;
    m.voices.emplace(id, source);
    return id;
}

// An unknown id, 0 included, is ignored, as in Pause, Resume and Release.
void AudioOutput::Update(uint32_t voice, const VoiceParams& params) {
    if (auto it = impl_->voices.find(voice); it != impl_->voices.end() && impl_->Use())
        impl_->Apply(it->second, params);
}

void AudioOutput::Pause(uint32_t voice) {
    if (auto it = impl_->voices.find(voice); it != impl_->voices.end() && impl_->Use())
        impl_->al->alSourcePause(it->second);
}

// alSourcePlay carries on from where a paused source stopped, but would restart one that is
// playing.
void AudioOutput::Resume(uint32_t voice) {
    if (auto it = impl_->voices.find(voice); it != impl_->voices.end() && impl_->Use())
        impl_->al->alSourcePlay(it->second);
}

void AudioOutput::Release(uint32_t voice) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end() || !impl_->Use()) return;
    const OpenAlLibrary* al = impl_->al;
    // OpenAL does not let the buffer of a playing or paused source be changed, so the stop comes
    // first.
    al->alSourceStop(it->second);
    al->alSourcei(it->second, AL_BUFFER, 0);
    impl_->freeSources.push_back(it->second);
    impl_->voices.erase(it);
}

size_t AudioOutput::liveVoices() const {
    return impl_->voices.size();
}

void AudioOutput::SetListener(float gain, Vector3 position, Quaternion rotation) {
    if (!impl_->Use()) return;
    const OpenAlLibrary* al = impl_->al;
    al->alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
    ALfloat pos[3];
    ToAl(position, pos);
    al->alListenerfv(AL_POSITION, pos);
    ALfloat at[3], up[3];
    ToAl(rotation * Vec3::forward, at);
    ToAl(rotation * Vec3::up, up);
    // OpenAL takes the forward vector followed by the up vector.
    const ALfloat orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
    al->alListenerfv(AL_ORIENTATION, orientation);
}

void AudioOutput::Advance(double seconds) {
    Impl& m = *impl_;
    if (m.kind != AudioOutputKind::Loopback || !(seconds > 0) || !m.Use()) return;
    // Whole frames only; the remainder carries over so that the mixed total follows the clock.
    m.pendingSeconds += seconds;
    // A step of 0.016 s is 352.8 frames: the first call mixes 352 and carries 0.8, so the second
    // mixes 353.
    const auto frames = static_cast<size_t>(std::floor(m.pendingSeconds * kLoopbackRate));
    m.pendingSeconds -= static_cast<double>(frames) / kLoopbackRate;
    // Cleared before the early return, so a step too short for a frame reports a level of 0.
    m.level = {};
    if (frames == 0) return;
    m.block.resize(frames * 2);
    m.renderSamples(m.device, m.block.data(), static_cast<ALCsizei>(frames));
    int peakL = 0, peakR = 0;
    for (size_t i = 0; i < frames; ++i) {
        peakL = std::max(peakL, std::abs(static_cast<int>(m.block[2 * i])));
        peakR = std::max(peakR, std::abs(static_cast<int>(m.block[2 * i + 1])));
    }
    // Dividing by 32768 makes the lowest 16-bit sample, -32768, come out as exactly 1.
    m.level = {static_cast<float>(peakL) / 32768.0f, static_cast<float>(peakR) / 32768.0f};
    m.mixed += frames;
}

AudioMixLevel AudioOutput::lastMix() const {
    return impl_->level;
}
uint64_t AudioOutput::mixedFrames() const {
    return impl_->mixed;
}

}  // namespace engine
