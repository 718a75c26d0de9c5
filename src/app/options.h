#pragma once
// The command line of the program.
#include <optional>
#include <string>
#include <utility>

namespace app {

enum class HostKind { Desktop, Scripted };

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<std::string> dataDir;
    std::optional<unsigned long long> seed;
    std::optional<std::string> scene;
    std::optional<int> mission;
    std::optional<std::string> play;
    std::optional<std::string> dumpState;
    std::optional<std::string> screenshot;
    std::optional<std::pair<int, int>> windowSize;  // width, height in window points
    std::optional<float> renderScale;  // 0: automatic
    bool autoplay = false;
    long rounds = 1;  // missions the marksman plays in one run
    HostKind host = HostKind::Desktop;
    bool profile = false;
    bool help = false;
};

// Throws UsageError with a one-line reason for anything it does not understand.
Options ParseOptions(int argc, char** argv);
const char* UsageText();

struct UsageError {
    std::string message;
};

}  // namespace app
