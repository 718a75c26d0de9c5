/*
 * Turns the argument vector into an Options record in one left-to-right pass, then tests the
 * combinations that a single option cannot judge. Number and WindowSize convert the text of a
 * value and throw UsageError when it does not fit, so a bad command line yields no half-filled
 * result. Options that are not given keep the defaults of the struct or stay empty optionals,
 * which lets a caller tell "not given" from a given zero.
 */
#include "app/options.h"

#include "engine/render/render_scale.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace app {

// The literal needs its f suffix: 0.35 as a double differs from the nearest float, so a float kMin
// would never equal it.
static_assert(engine::RenderScale::kMin == 0.35f, "the usage text and its errors name the lowest share");

// Returns a string literal, so the pointer stays valid for the whole run and nobody frees it.
// Ranges and defaults are typed by hand here: a changed limit in ParseOptions, such as mission 36,
// has to be changed in this text too.
const char* UsageText() {
    return "usage: kestrune [options]\n"
           "  (no option)           open a window and play from the first scene\n"
           "  --headless            run without a window or sound, on a fixed time step\n"
           "  --frames N            stop after N frames\n"
           "  --seconds S           stop after S seconds of game time (unscaled)\n"
           "  --data-dir DIR        keep stored settings and analytics in DIR\n"
           "  --seed N              seed the random generator\n"
           "  --scene NAME|INDEX    start at this scene (a build-list name or index, or a file in "
           "content/scenes)\n"
           "  --mission K           start mission index K (0-36) in the gameplay scene\n"
           "  --play FILE           play an input script; the run ends when the script ends\n"
           "  --dump-state FILE     write the final state as JSON\n"
           "  --screenshot FILE     write the last frame of the run as PNG (needs the window;\n"
           "                        SDL_VIDEODRIVER=offscreen draws without a display)\n"
           "  --window-size WxH     open the window at W x H points (default 1280x720; headless\n"
           "                        runs lay the UI out at that size)\n"
           "  --render-scale S      draw the 3D view at S (0.35-1) of the window's resolution, or\n"
           "                        \"auto\" to keep frames inside their budget (default: the stored\n"
           "                        setting, else auto)\n"
           "  --autoplay            let the built-in marksman play the mission\n"
           "  --rounds N            with --autoplay, play the mission N times over in one run,\n"
           "                        loading it afresh each time\n"
           "  --host desktop|scripted  the host the game runs in: the desktop's own screens\n"
           "                        (default), or one that records its calls and answers only\n"
           "                        what a script sends with `host`\n"
           "  --profile             print the cost of each phase of the frame at exit\n"
           "  --help                show this text\n";
}

namespace {

// T picks the format and the range: "3000000000" fails as an int because it overflows, and "-1"
// fails for an unsigned type. from_chars ignores the locale and takes neither leading spaces nor a
// plus sign.
template <class T>
T Number(std::string_view option, std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reading "12x" succeeds with 12 and stops at the x, so the end must be compared as well.
    // Empty text already fails through ec.
    if (ec != std::errc() || end != text.data() + text.size())
        throw UsageError{std::string(option) + " expects a number, not \"" + std::string(text) +
                         "\""};
    return value;
}

// Splits at the first lower-case x: "1280x720" gives 1280 and 720. A second x stays in the height
// part, where Number rejects it, and so is a missing side, as in "1280x".
std::pair<int, int> WindowSize(std::string_view option, std::string_view text) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos)
        throw UsageError{std::string(option) + " expects WIDTHxHEIGHT, not \"" + std::string(text) +
                         "\""};
    const int w = Number<int>(option, text.substr(0, x)),
              h = Number<int>(option, text.substr(x + 1));
    // A smaller window has no room for the HUD.
    constexpr int kMinWidth = 320, kMinHeight = 240, kMaxSide = 16384;
    // Both limits are inclusive and apply to each side separately, so 320x16384 is accepted.
    if (w < kMinWidth || h < kMinHeight || w > kMaxSide || h > kMaxSide)
        throw UsageError{std::string(option) + " takes a size from 320x240 to 16384x16384"};
    return {w, h};
}

}  // namespace

// Starts at 1 because argv[0] is not an option. An option given twice keeps its last value, and
// --help just sets a flag, so the words after it are still parsed and can still throw.
Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Captures i by reference and moves it on, so the loop does not read the value as the next
        // option. Call it once per option that takes a value; the next word is taken whatever it
        // looks like, even if it starts with dashes.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw UsageError{std::string(arg) + " needs a value"};
            return argv[++i];
        };
        if (arg == "--headless")
            o.headless = true;
        else if (arg == "--frames") {
            o.frames = Number<long>(arg, value());
            // Zero is allowed, and stays distinct from an option that was not given because the
            // optional is then set.
            if (*o.frames < 0) throw UsageError{"--frames must not be negative"};
        } else if (arg == "--seconds") {
            o.seconds = Number<double>(arg, value());
            if (*o.seconds < 0) throw UsageError{"--seconds must not be negative"};
        } else if (arg == "--data-dir")
            o.dataDir = value();
        else if (arg == "--seed")
            o.seed = Number<unsigned long long>(arg, value());
        else if (arg == "--scene")
            o.scene = value();
        else if (arg == "--mission") {
            o.mission = Number<int>(arg, value());
            if (*o.mission < 0 || *o.mission > 36)
                throw UsageError{"--mission takes a mission index from 0 to 36"};
        } else if (arg == "--play")
            o.play = value();
        else if (arg == "--dump-state")
            o.dumpState = value();
        else if (arg == "--screenshot")
            o.screenshot = value();
        else if (arg == "--window-size")
            o.windowSize = WindowSize(arg, value());
        else if (arg == "--render-scale") {
            const std::string text(value());
            float share = 0;
            if (!engine::RenderScale::Parse(text.c_str(), share))
                throw UsageError{"--render-scale takes \"auto\" or a share of the window from 0.35 to 1, not \"" + text + "\""};
            // Zero stands for automatic and must pass, hence the test for a positive share: 0.2 is
            // refused here, while 0 is stored as it is.
            if (share > 0 && share < engine::RenderScale::kMin)
                throw UsageError{"--render-scale takes a share of at least 0.35"};
            o.renderScale = share;
        } else if (arg == "--autoplay")
            o.autoplay = true;
        else if (arg == "--rounds") {
            o.rounds = Number<long>(arg, value());
            if (o.rounds < 1) throw UsageError{"--rounds must be at least 1"};
        } else if (arg == "--host") {
            const std::string host = value();
            if (host == "desktop")
                o.host = HostKind::Desktop;
            else if (host == "scripted")
                o.host = HostKind::Scripted;
            else
                throw UsageError{"--host takes desktop or scripted"};
        } else if (arg == "--profile")
            o.profile = true;
        else if (arg == "--help" || arg == "-h")
            o.help = true;
        else
            throw UsageError{"unknown option \"" + std::string(arg) + "\""};
    }
    // These tests wait until the loop is done so that the order of the options does not matter:
    // "--rounds 3 --autoplay" is as good as the reverse. An explicit "--rounds 1" equals the
    // default and needs no --autoplay.
    if (o.rounds > 1 && !o.autoplay) throw UsageError{"--rounds needs --autoplay"};
    // Tests whether the optionals are set, not their values, so mission 0 conflicts with a scene
    // as well.
    if (o.scene && o.mission) throw UsageError{"--scene and --mission cannot be used together"};
    if (o.screenshot && o.headless)
        throw UsageError{
            "--screenshot needs a window: leave out --headless (SDL_VIDEODRIVER=offscreen draws "
            "without a display)"};
    return o;
}

}  // namespace app
