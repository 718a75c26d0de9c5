#pragma once
// A sound, synthesised when first used from a small recipe in content/audio/<name>.json; no
// sound files are shipped. Mono 16-bit samples.
//
//   { "sampleRate": 22050, "length": 0.5, "gain": 0.9,
//     "layers": [
//       { "wave": "noise", "duration": 0.4, "gain": 1, "attack": 0.001, "decay": 0.08, "lowpass":
//       2500 }, { "wave": "sine", "freq": 110, "freqEnd": 45, "duration": 0.3, "decay": 0.12 }, {
//       "wave": "square", "start": 0.1, "repeat": 3, "every": 0.09, "freq": 1800, "duration": 0.05
//       }, { "wave": "triangle", "notes": "C4 E4 G4 . C5", "step": 0.25, "gain": 0.3, "decay": 0.2
//       } ] }
//
// wave: sine, square, saw, triangle, noise. A layer starts at `start` seconds and lasts
// `duration` (default: to the end); `freq` glides linearly to `freqEnd`; `vibrato` Hz at
// `vibratoDepth` (a fraction of the frequency); envelope: linear `attack`, then exponential
// `decay` (seconds to 1/e; 0 holds), a short fade at the end; `lowpass` / `highpass` cutoffs in
// Hz (one-pole). `repeat` copies the layer `every` seconds. `notes` makes one layer per note name
// (C4, F#3, Bb5; "." is a rest), each lasting `step` seconds. The mix is soft-clipped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetStore;

class AudioClip {
  public:
    AudioClip();
    std::string name;
    int sampleRate = 22050;
    std::vector<int16_t> samples;  // empty until Samples() while the clip is pending
    float length() const { return sampleRate > 0 ? static_cast<float>(frames_) / sampleRate : 0; }
    // The samples, synthesised now if the clip was loaded without them.
    const std::vector<int16_t>& Samples() const;
    // Unique per clip made in this process, for backends that cache buffers.
    uint64_t serial() const { return serial_; }

    // Throws std::runtime_error with a readable reason. Without `render` the recipe is checked
    // and the length known, and the samples are made when first asked for.
    static std::unique_ptr<AudioClip> Synthesise(const std::string& recipeJson,
                                                 const std::string& name, bool render = true);
    // A missing or broken recipe logs an error and gives null. While nothing can be heard (no
    // output: a headless run) clips are loaded without their samples.
    static std::unique_ptr<AudioClip> Load(AssetStore& store, const std::string& name);
    static bool renderOnLoad;

  private:
    uint64_t serial_;
    size_t frames_ = 0;
    std::string pendingRecipe_;
};

}  // namespace engine
