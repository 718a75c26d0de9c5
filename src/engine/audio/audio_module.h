#pragma once
// Steps the sound sources in the engine-update phase on unscaled time and feeds the output.
// Install once per engine, after the motion module:
//   engine.AddModule(std::make_unique<AudioModule>(AudioModule::Output::Device));   // a window
//   engine.AddModule(std::make_unique<AudioModule>(AudioModule::Output::Loopback)); // heard in
//   memory engine.AddModule(std::make_unique<AudioModule>(AudioModule::Output::None));     //
//   headless
// A device that does not open falls back to the loopback renderer (see audio_output.h).
#include "engine/audio/audio_output.h"
#include "engine/runtime/engine.h"

#include <memory>

namespace engine {

class AudioModule final : public EngineModule {
  public:
    // None: no mixing at all, for runs nobody hears; sources keep their state on the game clock.
    enum class Output { Device, Loopback, None };
    explicit AudioModule(Output preferred = Output::Loopback);
    ~AudioModule() override;

    const char* Name() const override { return "audio"; }
    void Update(float dt) override;

    // The module of the current engine, or null when none is installed.
    static AudioModule* Instance();
    AudioOutput& output() { return *output_; }

  private:
    std::unique_ptr<AudioOutput> output_;
};

}  // namespace engine
