/*
 * Tests how JSON recipes become 16-bit sample buffers. The shipped recipes are each synthesised
 * twice and once more with rendering deferred, and the results are compared sample by sample. Two
 * small inline recipes then check timing and pitch by measuring windows of the buffer, and a table
 * of bad recipes checks that each is refused with a message naming the problem.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

using engine::AudioClip;

// The temporary stream lives until the end of the full expression, long enough for its buffer to
// be copied. A file that cannot be opened gives an empty string.
std::string Read(const std::filesystem::path& p) {
    std::stringstream text;
    text << std::ifstream(p).rdbuf();
    return text.str();
}

// Samples are widened to int, so -32768 counts as 32768, which int16_t could not hold. An empty
// clip has a peak of 0.
int Peak(const AudioClip& c) {
    int peak = 0;
    for (int16_t s : c.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(AudioRecipes, ShippedRecipesSynthesiseAudibleRepeatableClips) {
    const std::filesystem::path dir = std::filesystem::path(KESTRUNE_TEST_CONTENT) / "audio";
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        names.insert(name);
        const std::string recipe = Read(entry.path());
        auto a = AudioClip::Synthesise(recipe, name);
        auto b = AudioClip::Synthesise(recipe, name);
        EXPECT_GT(a->length(), 0.05f);
        EXPECT_GT(Peak(*a), 3000);  // heard
        // A peak of 32767 passes. The one value refused is 32768, which only a sample of -32768
        // can produce.
        EXPECT_LT(Peak(*a), 32767 + 1);
        EXPECT_EQ(a->samples, b->samples);  // noise is seeded: every run sounds the same
        EXPECT_NE(a->serial(), b->serial());
        // Loaded for a run nobody hears: the same length at once, the same sound if asked.
        auto later = AudioClip::Synthesise(recipe, name, false);
        // Must be checked before Samples() is called below, because that call has to deliver the
        // sound that was left out here.
        EXPECT_TRUE(later->samples.empty());
        EXPECT_FLOAT_EQ(later->length(), a->length());
        EXPECT_EQ(later->Samples(), a->samples);
    }
    for (const char* wanted : {"rifle_shot", "bolt", "reload", "click", "coins", "death_cry",
                               "street_ambience", "menu_music"})
        EXPECT_TRUE(names.count(wanted)) << wanted;
}

TEST(AudioRecipes, LayersNotesAndRepeatsLandWhereTheRecipeSays) {
    // A 0.1 s beep at 0.2 s and its copy 0.4 s later; silence elsewhere.
    auto clip = AudioClip::Synthesise(
        R"({"sampleRate": 8000, "length": 1, "layers": [{"wave": "square", "start": 0.2, "duration": 0.1, "repeat": 2, "every": 0.4}]})",
        "beep");
    // One second at 8000 Hz is 8000 samples. The assertion is fatal because the lambda below
    // indexes the buffer without a bounds check of its own.
    ASSERT_EQ(clip->samples.size(), 8000u);
    EXPECT_EQ(clip->sampleRate, 8000);
    // Returns the peak between two times in seconds, with the end excluded: 0 to 0.2 covers
    // samples 0 to 1599. The beeps sound at 0.2-0.3 and 0.6-0.7, and most windows keep 0.01 s away
    // from those edges.
    auto loudness = [&](double from, double to) {
        int peak = 0;
        for (size_t i = static_cast<size_t>(from * 8000); i < static_cast<size_t>(to * 8000); ++i)
            peak = std::max(peak, std::abs(static_cast<int>(clip->samples[i])));
        return peak;
    };
    EXPECT_EQ(loudness(0, 0.2), 0);
    EXPECT_GT(loudness(0.21, 0.29), 10000);
    EXPECT_EQ(loudness(0.31, 0.6), 0);
    EXPECT_GT(loudness(0.61, 0.69), 10000);
    EXPECT_EQ(loudness(0.71, 1.0), 0);
    // Notes: A4 is 440 Hz, one rest, then A5 at 880 Hz: count the sign changes of each step.
    auto tune = AudioClip::Synthesise(
        R"({"sampleRate": 22050, "length": 0.75, "layers": [{"wave": "sine", "notes": "A4 . A5", "step": 0.25}]})",
        "tune");
    // Starts one sample late because each sample is compared with the one before it. Zero counts
    // as not negative, so a silent stretch has no crossings.
    auto crossings = [&](double from, double to) {
        int n = 0;
        for (size_t i = static_cast<size_t>(from * 22050) + 1; i < static_cast<size_t>(to * 22050);
             ++i)
            n += (tune->samples[i - 1] < 0) != (tune->samples[i] < 0);
        return n;
    };
    // A sine changes sign twice per cycle, so 440 Hz over 0.2 s gives 176 crossings, and 880 Hz
    // gives 352 further down. The tolerance of 4 allows for where the window cuts the wave, and
    // the 0.02 s margins avoid the step edges.
    EXPECT_NEAR(crossings(0.02, 0.22), 2 * 440 * 0.2, 4);
    EXPECT_EQ(crossings(0.27, 0.48), 0);
    EXPECT_NEAR(crossings(0.52, 0.72), 2 * 880 * 0.2, 4);
}

TEST(AudioRecipes, BrokenRecipesAreRejectedWithAReason) {
    // Each reason is a fragment that must occur in the exception text, so rewording a message in
    // the synthesiser can fail a case here. 1e30 fits a double but no integer type used for a
    // count, while 1e400 does not even fit a double.
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"length": 0})", "length must be above 0"},
        {R"({"length": 500})", "'length': 500 is outside"},
        {R"({"sampleRate": 100})", "sampleRate"},
        {R"({"layers": [{"wave": "organ"}]})", "unknown wave 'organ'"},
        {R"({"layers": [{"freq": -5}]})", "'freq': -5 is outside"},
        {R"({"layers": [{"decay": -1}]})", "'decay': -1 is outside"},
        {R"({"layers": [{"repeat": 100000000, "every": 0.1}]})", "'repeat'"},
        // Numbers too large for the integer or buffer size they become.
        {R"({"sampleRate": 1e30})", "'sampleRate'"},
        {R"({"layers": [{"repeat": 1e30}]})", "'repeat'"},
        {R"({"layers": [{"start": 1e30, "duration": 1e30}]})", "'start'"},
        {R"({"layers": [{"every": 1e300, "repeat": 2}]})", "'every'"},
        {R"({"layers": [{"notes": "C99999999999"}]})", "bad note"},
        {R"({"length": 1e400})", "out of range"},
        {R"({"layers": [{"notes": "H4"}]})", "bad note 'H4'"},
        {R"({"layers": [{"notes": "A4", "step": 0}]})", "step must be positive"},
        {R"("a string")", "not a JSON object"},
        {R"({"length": "long"})", "'length': expected a number"},
    };
    // Refused alike when the samples are left for later.
    for (const auto& c : cases)
        for (bool render : {true, false}) {
            try {
                AudioClip::Synthesise(c.json, "broken", render);
                // Records a failure without leaving the test, so the remaining cases still run.
                ADD_FAILURE() << "accepted: " << c.json;
            } catch (const std::exception& e) {
                EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                    << c.json << " -> " << e.what();
            }
        }
}

}  // namespace
