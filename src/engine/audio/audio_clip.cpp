/*
 * Turns a JSON recipe into mono 16-bit samples. Synthesise reads and checks the recipe, expands
 * each layer into its notes and repeats, and has Render add the results to one mix of doubles,
 * which is soft-clipped to integers at the end. With rendering off the same checks run, but the
 * recipe text is kept in the clip and the first call to Samples synthesises it through the same
 * path. One noise state runs through all layers of a clip, so their order affects what the noise
 * layers produce.
 */
#include "engine/audio/audio_clip.h"

#include "engine/platform/log.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/json_read.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {

std::atomic<uint64_t> gNextSerial{1};
constexpr double kTau = 6.283185307179586;
constexpr double kMaxSeconds = 120;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

Wave ParseWave(const std::string& w) {
    if (w == "sine") return Wave::Sine;
    if (w == "square") return Wave::Square;
    if (w == "saw") return Wave::Saw;
    if (w == "triangle") return Wave::Triangle;
    if (w == "noise") return Wave::Noise;
    throw std::runtime_error("unknown wave '" + w + "' (sine, square, saw, triangle, noise)");
}

// Frequency of a note name: C4 = 261.63 Hz, A4 = 440 Hz; '#' raises and 'b' lowers a semitone.
double NoteFrequency(const std::string& note) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G')
        throw std::runtime_error("bad note '" + note + "'");
    int semitone = kSemitone[note[0] - 'A'];
    size_t i = 1;
    if (note[i] == '#')
        ++semitone, ++i;
    else if (note[i] == 'b')
        --semitone, ++i;
    if (i >= note.size() || !std::isdigit(static_cast<unsigned char>(note[i])))
        throw std::runtime_error("bad note '" + note + "'");
    if (note.size() - i > 1)
        throw std::runtime_error("bad note '" + note + "' (octaves are 0 to 9)");
    const int octave = note[i] - '0';
    // Semitones from A4. For F#3 the table gives 5, the sharp makes it 6, and 6 - 9 + (3 - 4) * 12
    // = -15, so the result is 440 * 2^(-15/12), about 185 Hz.
    const int fromA4 = semitone - 9 + (octave - 4) * 12;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

// Times are in seconds and frequencies in Hz. A negative duration means to the end of the clip and
// a negative freqEnd means no glide; 0 switches off attack, decay, either filter or the vibrato.
struct Layer {
    Wave wave = Wave::Sine;
    double start = 0, duration = -1, gain = 1, freq = 440, freqEnd = -1;
    double attack = 0.002, decay = 0, lowpass = 0, highpass = 0, vibrato = 0, vibratoDepth = 0;
};

Layer ReadLayer(const nlohmann::json& j) {
    Layer l;
    if (!j.is_object()) throw std::runtime_error("a layer is a JSON object");
    l.wave = ParseWave(j.value("wave", std::string("sine")));
    l.start = JsonNumber(j, "start", 0.0, 0, kMaxSeconds);
    l.duration = JsonNumber(j, "duration", -1.0, -1, kMaxSeconds);
    l.gain = JsonNumber(j, "gain", 1.0, -100, 100);
    l.freq = JsonNumber(j, "freq", 440.0, 0, 20000);
    l.freqEnd = JsonNumber(j, "freqEnd", -1.0, -1, 20000);
    l.attack = JsonNumber(j, "attack", 0.002, 0, kMaxSeconds);
    l.decay = JsonNumber(j, "decay", 0.0, 0, kMaxSeconds);
    l.lowpass = JsonNumber(j, "lowpass", 0.0, 0, 100000);
    l.highpass = JsonNumber(j, "highpass", 0.0, 0, 100000);
    l.vibrato = JsonNumber(j, "vibrato", 0.0, 0, 1000);
    l.vibratoDepth = JsonNumber(j, "vibratoDepth", 0.0, -10, 10);
    if (!(l.freq > 0))
        throw std::runtime_error("a layer's freq must be above 0 and at most 20000 Hz");
    return l;
}

void Render(const Layer& l, int rate, std::vector<double>& mix, uint32_t& noiseState) {
    const size_t total = mix.size();
    const size_t first = static_cast<size_t>(std::max(0.0, l.start) * rate);
    if (first >= total) return;
    // Since first is below total, dur comes out above 0 and can be divided by below.
    const double dur = l.duration > 0 ? l.duration : static_cast<double>(total - first) / rate;
    const size_t count = std::min(total - first, static_cast<size_t>(dur * rate));
    // The fade takes 5 ms, or a quarter of a short layer: 2.5 ms when it lasts 10 ms.
    const double fadeOut = std::min(0.005, dur / 4);
    const double endFreq = l.freqEnd > 0 ? l.freqEnd : l.freq;
    // A coefficient of 1 makes the low-pass hand on its input unchanged. A cutoff of 2500 Hz at a
    // rate of 22050 gives about 0.51, so the output moves about half of the way to the input at
    // each sample.
    const double lpA = l.lowpass > 0 ? 1 - std::exp(-kTau * l.lowpass / rate) : 1;
    const double hpA = l.highpass > 0 ? std::exp(-kTau * l.highpass / rate) : 0;
    double phase = 0, low = 0, hpPrevIn = 0, hpOut = 0;
    for (size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / rate;
        double f = l.freq + (endFreq - l.freq) * (t / dur);
        if (l.vibrato > 0) f *= 1 + l.vibratoDepth * std::sin(kTau * l.vibrato * t);
        // The phase is summed in cycles rather than computed from t, so the wave stays continuous
        // while glide and vibrato change f. The floor wraps it into 0 to 1 even when a large
        // vibratoDepth makes f negative.
        phase += f / rate;
        phase -= std::floor(phase);
        double s = 0;
        switch (l.wave) {
            case Wave::Sine:
                s = std::sin(kTau * phase);
                break;
            case Wave::Square:
                s = phase < 0.5 ? 1 : -1;
                break;
            case Wave::Saw:
                s = 2 * phase - 1;
                break;
            case Wave::Triangle:
                s = 1 - 4 * std::abs(phase - 0.5);
                break;
            case Wave::Noise:
                noiseState =
                    noiseState * 1664525u + 1013904223u;  // fixed seed: clips repeat exactly
                // The upper 24 bits divided by 2^23 lie from 0 to just under 2; subtracting 1
                // centres them on 0.
                s = static_cast<double>(noiseState >> 8) / static_cast<double>(1u << 23) - 1;
                break;
        }
        low += lpA * (s - low);
        s = low;
        if (l.highpass > 0) {
            hpOut = hpA * (hpOut + s - hpPrevIn);
            hpPrevIn = s;
            s = hpOut;
        }
        double env = l.attack > 0 ? std::min(1.0, t / l.attack) : 1;
        if (l.decay > 0) env *= std::exp(-t / l.decay);
        const double left = dur - t;
        if (left < fadeOut) env *= left / fadeOut;
        mix[first + n] += s * env * l.gain;
    }
}

}  // namespace

AudioClip::AudioClip() : serial_(gNextSerial++) {}

bool AudioClip::renderOnLoad = true;

std::unique_ptr<AudioClip> AudioClip::Synthesise(const std::string& recipeJson,
                                                 const std::string& name, bool render) {
    const nlohmann::json j = ReadJsonText(recipeJson, name);
    if (!j.is_object()) throw std::runtime_error("the recipe is not a JSON object");
    auto clip = std::make_unique<AudioClip>();
    clip->name = name;
    clip->sampleRate = JsonInt(j, "sampleRate", 22050, 8000, 96000);
    const double length = JsonNumber(j, "length", 1.0, 0, kMaxSeconds);
    if (!(length > 0)) throw std::runtime_error("length must be above 0 and at most 120 seconds");
    clip->frames_ = static_cast<size_t>(length * clip->sampleRate);
    std::vector<double> mix(render ? clip->frames_ : 0, 0.0);
    uint32_t noise = 0x2545F491u;
    const nlohmann::json layers = j.value("layers", nlohmann::json::array());
    if (!layers.is_array()) throw std::runtime_error("field 'layers': expected a list");
    for (const auto& lj : layers) {
        const Layer base = ReadLayer(lj);
        std::vector<Layer> expanded;
        if (lj.contains("notes")) {
            if (!lj["notes"].is_string())
                throw std::runtime_error("field 'notes': expected a text");
            std::istringstream words(lj["notes"].get<std::string>());
            const double step = JsonNumber(lj, "step", 0.25, 0, kMaxSeconds);
            if (!(step > 0)) throw std::runtime_error("a note step must be positive");
            double at = base.start;
            // The step is added in the loop header, so a rest still takes up its time: "C4 . E4"
            // with step 0.25 from 0 puts notes at 0 and 0.5.
            for (std::string w; words >> w && at <= kMaxSeconds; at += step) {
                if (w == ".") continue;
                Layer n = base;
                n.start = at;
                n.freq = NoteFrequency(w);
                // A note holds its own pitch, so a glide target given for the layer is dropped.
                n.freqEnd = -1;
                if (n.duration <= 0) n.duration = step;
                expanded.push_back(n);
            }
        } else {
            expanded.push_back(base);
        }
        // Copies past the clip's end are silent, so a bounded count loses nothing.
        const int repeat = JsonInt(lj, "repeat", 1, 1, 1000);
        const double every = JsonNumber(lj, "every", 0.0, 0, kMaxSeconds);
        for (int r = 0; r < repeat; ++r)
            for (Layer l : expanded) {
                // l is a copy, so each offset counts from the layer's own start: start 0.1 with
                // every 0.09 gives 0.1, 0.19 and 0.28.
                l.start += r * every;
                if (render) Render(l, clip->sampleRate, mix, noise);
            }
    }
    // Read before the early return so that a bad gain is also reported when the clip is not
    // rendered.
    const double gain = JsonNumber(j, "gain", 0.9, -100, 100);
    if (!render) {
        clip->pendingRecipe_ = recipeJson;
        return clip;
    }
    clip->samples.resize(mix.size());
    // tanh stays within -1 to 1, so the cast cannot overflow however many layers add up. A mix
    // value of 1 at gain 0.9 becomes about 0.716, stored as 23471.
    for (size_t i = 0; i < mix.size(); ++i)
        clip->samples[i] = static_cast<int16_t>(std::lrint(32767.0 * std::tanh(mix[i] * gain)));
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Load(AssetStore& store, const std::string& name) {
    return store.LoadText<AudioClip>(
        std::filesystem::path("audio") / (name + ".json"), "audio clip", name,
        [&](const std::string& text) { return Synthesise(text, name, renderOnLoad); });
}

const std::vector<int16_t>& AudioClip::Samples() const {
    if (!pendingRecipe_.empty()) {
        // Checked when loaded, so it renders now; the same recipe gives the same samples.
        auto& self = const_cast<AudioClip&>(*this);
        // The temporary clip takes a serial of its own while this one keeps its serial, by which
        // outputs cache buffers. The recipe is cleared last, so it is still there if Synthesise
        // throws.
        self.samples = Synthesise(pendingRecipe_, name)->samples;
        self.pendingRecipe_.clear();
    }
    return samples;
}

}  // namespace engine
