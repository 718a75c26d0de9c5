#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/log.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/time.h"
#include "engine/runtime/transform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using namespace engine;

class AudioTest : public ::testing::Test {
  protected:
    AudioTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "audio-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        content = pattern;
        std::filesystem::create_directories(content / "audio");
        // Half a second of tone, and a quarter-second blip.
        std::ofstream(content / "audio" / "tone.json")
            << R"({"length": 0.5, "layers": [{"wave": "sine", "freq": 440}]})";
        std::ofstream(content / "audio" / "blip.json")
            << R"({"length": 0.25, "layers": [{"wave": "square", "freq": 880}]})";
    }
    ~AudioTest() override {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(content, ec);
    }
    void Start(AudioModule::Output output = AudioModule::Output::Loopback) {
        engine = std::make_unique<Engine>(EngineConfig{.contentDir = content});
        engine->AddModule(std::make_unique<AudioModule>(output));
    }
    // An active object with a source of `clip`, set up before it becomes active.
    AudioSource* MakeSource(const std::string& clip, bool playOnAwake = true, bool loop = false) {
        GameObject* go = GameObject::Create("Speaker");
        go->SetActive(false);
        auto* s = go->AddComponent<AudioSource>();
        s->clip = Asset<AudioClip>(clip);
        s->playOnAwake = playOnAwake;
        s->loop = loop;
        go->SetActive(true);
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }
    AudioOutput& Output() { return engine->FindModule<AudioModule>()->output(); }
    // The mixer takes a frame or two to ramp a change and dithers its output by one step.
    bool Silent() { return Output().lastMix().left < 1e-3f && Output().lastMix().right < 1e-3f; }

    std::filesystem::path content;
    std::unique_ptr<Engine> engine;
};

TEST_F(AudioTest, PlayOnAwakeSourcePlaysToItsEndOnTheUnscaledClock) {
    Start();
    ASSERT_EQ(Output().kind(), AudioOutputKind::Loopback);
    AudioSource* s = MakeSource("tone");
    EXPECT_TRUE(s->isPlaying());
    Time::SetTimeScale(0);  // a paused game still hears its sounds out
    Frames(15);
    EXPECT_NEAR(s->time(), 0.25f, 1e-4f);
    EXPECT_GT(Output().lastMix().left, 0.1f);
    EXPECT_FLOAT_EQ(Output().lastMix().left,
                    Output().lastMix().right);  // a plain source sits in the middle
    Frames(14);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);  // 0.5 s
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Output().liveVoices(), 0u);
    Frames(2);
    EXPECT_TRUE(Silent());
    EXPECT_EQ(Output().mixedFrames(),
              32u * 22050 / 60);  // whole frames, the remainders carried over

    // Pitch sets the pace: twice the pitch, half the time.
    s->pitch = 2;
    s->Play();
    Frames(14);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, LoopStopPauseAndThePauseOfAll) {
    Start();
    AudioSource* music = MakeSource("tone", true, true);
    AudioSource* idle = MakeSource("blip", false);
    EXPECT_FALSE(idle->isPlaying());
    Frames(45);  // past the end of the 0.5 s clip: a loop plays on
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.25f, 1e-3f);

    music->Pause();
    Frames(10);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.25f, 1e-3f);
    EXPECT_TRUE(Silent());
    music->UnPause();
    Frames(6);
    EXPECT_NEAR(music->time(), 0.35f, 1e-3f);

    // Losing focus pauses everything that plays; regaining it resumes what was paused only.
    AudioSource::PauseAll();
    EXPECT_FALSE(music->isPlaying());
    Frames(5);
    AudioSource::ResumeAll();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(idle->isPlaying());

    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->time(), 0);
    Frames(3);
    EXPECT_TRUE(Silent());
}

TEST_F(AudioTest, EnablingRestartsAPlayOnAwakeSourceAndDisablingSilencesIt) {
    Start();
    AudioSource* s = MakeSource("tone");
    Frames(12);
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    log::Capture capture;
    s->Play();  // a disabled source does not play
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(capture.Count(log::Level::Debug), 1u);
    s->SetEnabled(true);  // from the start again
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Output().liveVoices(), 0u);

    // A source without a clip, or a clip that cannot be made, plays nothing and says why.
    AudioSource* none = MakeSource("", true);
    EXPECT_FALSE(none->isPlaying());
    AudioSource* broken = MakeSource("no_such_recipe", true);
    EXPECT_FALSE(broken->isPlaying());
    EXPECT_EQ(capture.Count(log::Level::Error), 1u);
}

TEST_F(AudioTest, OneShotsPlayBesideTheMainClip) {
    Start();
    AudioSource* s = MakeSource("tone", false);
    s->PlayOneShot(Asset<AudioClip>("blip"), 0.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);  // the main clip is not started by a one-shot
    Frames(14);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);  // 0.25 s
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    Frames(6);
    s->PlayOneShot(Asset<AudioClip>("blip"));
    EXPECT_EQ(Output().liveVoices(), 2u);
    s->Stop();  // stops the one-shots too
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Output().liveVoices(), 0u);
}

TEST_F(AudioTest, SpatialSoundIsHeardOnItsSideAndTheListenerVolumeScalesAll) {
    Start();
    GameObject* ear = GameObject::Create("Camera");
    ear->AddComponent<AudioListener>();
    AudioSource* s = MakeSource("tone", false, true);
    s->spatialBlend = 1;
    s->transform()->SetPosition({3, 0, 0});  // to the right of a listener looking along +Z
    s->Play();
    Frames(2);
    const AudioMixLevel right = Output().lastMix();
    EXPECT_GT(right.right, 2 * right.left);
    ear->transform()->SetEulerAngles({0, 180, 0});  // turn round: now it is on the left
    Frames(2);
    EXPECT_GT(Output().lastMix().left, 2 * Output().lastMix().right);

    AudioListener::volume = 0;
    Frames(3);
    EXPECT_TRUE(Silent());
    EXPECT_TRUE(s->isPlaying());  // muted, not stopped
    AudioListener::volume = 0.5f;
    Frames(3);
    EXPECT_NEAR(Output().lastMix().left, right.right * 0.5f, 0.05f);

    Start();  // a new run starts at full volume
    EXPECT_EQ(AudioListener::volume, 1);
}

TEST_F(AudioTest, DeviceOutputOnTheNullDriverReportsTheSamePlayback) {
    Start(AudioModule::Output::Device);
    // With the null driver the device opens and plays into nothing; without any driver the
    // loopback renderer takes over. Either way the game sees the same playback.
    EXPECT_NE(Output().kind(), AudioOutputKind::Silent);
    AudioSource* s = MakeSource("tone");
    Frames(29);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 29 / 60.0f, 1e-4f);
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
