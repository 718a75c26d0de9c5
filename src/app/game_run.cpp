#include "app/game_run.h"

#include "app/marksman.h"
#include "app/modules.h"
#include "app/run_host.h"
#include "app/script.h"
#include "app/state_dump.h"
#include "core/scene_names.h"
#include "core/stored_keys.h"
#include "engine/platform/analytics.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/window/application.h"
#include "engine/window/frame_limiter.h"
#include "engine/render/render_scale.h"
#include "engine/window/platform_events.h"
#include "engine/render/render_module.h"
#include "engine/window/screen.h"
#include "engine/window/window.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_manager.h"
#include "bridges/ad_calls.h"
#include "menus/first_start.h"
#include "engine/ui/ui_module.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <tuple>

#ifndef KESTRUNE_DEFAULT_CONTENT_DIR
#define KESTRUNE_DEFAULT_CONTENT_DIR "content"
#endif

namespace app {

namespace fs = std::filesystem;

namespace {

fs::path ContentDirectory() {
    if (const char* dir = std::getenv("KESTRUNE_CONTENT_DIR"); dir && *dir) return dir;
    return KESTRUNE_DEFAULT_CONTENT_DIR;
}

// --scene takes a build-list name, a build index, or the name of a file in content/scenes.
void LoadStartScene(engine::Engine& engine, const Options& options) {
    engine::SceneList& scenes = engine.scenes();
    if (options.mission) {
        engine::Prefs::SetInt(game::keys::level_num, *options.mission);
        engine::Prefs::SetInt(game::keys::level_num1, *options.mission);
        scenes.LoadNow(game::names::kMyLevelsSceneIndex);
        return;
    }
    if (!options.scene) {
        scenes.LoadNow(0);
        return;
    }
    const std::string& s = *options.scene;
    if (auto index = scenes.IndexOf(s)) return scenes.LoadNow(*index);
    char* end = nullptr;
    const long asIndex = std::strtol(s.c_str(), &end, 10);
    if (!s.empty() && end == s.c_str() + s.size()) {
        if (asIndex < 0 || asIndex >= scenes.count())
            throw UsageError{"--scene " + s + ": the build list has indices 0 to " +
                             std::to_string(scenes.count() - 1)};
        return scenes.LoadNow(static_cast<int>(asIndex));
    }
    const auto file = scenes.SceneFileNamed(s);
    if (!file) throw UsageError{"--scene " + s + ": no such scene in the build list or in content/scenes"};
    scenes.LoadFileNow(*file);
}

// The last frame drawn, written as PNG after the run.
bool TakeScreenshot(engine::Engine& engine, engine::Window& window, const fs::path& file) {
    auto* render = engine.FindModule<engine::RenderModule>();
    if (!render || !render->drawing()) {
        std::cerr << "kestrune: no picture to write to " << file.string() << "\n";
        return false;
    }
    render->RedrawLastFrame();
    if (!window.SaveScreenshot(file)) {
        std::cerr << "kestrune: cannot write the screenshot " << file.string() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int RunGame(const Options& options) {
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (options.autoplay && options.play) {
        std::cerr << "kestrune: --autoplay and --play both drive the input; give one\n" << UsageText();
        return 2;
    }

    std::optional<Script> script;
    try {
        if (options.play) script = ParseScript(*options.play);
    } catch (const ScriptError& e) {
        std::cerr << e.message << "\n";
        return e.exitCode;
    }

    fs::path dataDir;
    try {
        dataDir = engine::ResolveDataDirectory(options.dataDir);
    } catch (const std::exception& e) {
        std::cerr << "kestrune: " << e.what() << "\n";
        return 1;
    }
    std::unique_ptr<engine::PrefsStore> prefs =
        engine::PrefsStore::Open(dataDir / engine::PrefsStore::kFileName);
    engine::PrefsStore::SetCurrent(prefs.get());
    std::unique_ptr<engine::AnalyticsLog> analytics =
        engine::AnalyticsLog::Open(dataDir / engine::AnalyticsLog::kFileName);
    engine::AnalyticsLog::SetCurrent(analytics.get());
    // Every way in (a mission, a scene, the splash) starts from the first-start values.
    game::StoreFirstStartValues();

    // The window outlives the engine: the renderer frees its GL objects when the engine ends.
    std::unique_ptr<engine::Window> window;
    engine::WindowConfig windowConfig;
    if (options.windowSize) std::tie(windowConfig.width, windowConfig.height) = *options.windowSize;
    if (options.headless) engine::Screen::SetSize(windowConfig.width, windowConfig.height);
    if (!options.headless) {
        try {
            window = engine::Window::Open(windowConfig);
        } catch (const std::exception& e) {
            std::cerr
                << "kestrune: " << e.what()
                << "\n(without a display, set SDL_VIDEODRIVER=offscreen, or run with --headless)\n";
            engine::AnalyticsLog::SetCurrent(nullptr);
            engine::PrefsStore::SetCurrent(nullptr);
            return 1;
        }
    }

    // The host outlives the engine, which may still hold callbacks bound to it.
    std::unique_ptr<engine::Host> host = MakeHost(options.host);
    engine::Host::SetCurrent(host.get());

    int status = 0;
    {
        engine::EngineConfig config;
        config.contentDir = ContentDirectory();
        config.headless = options.headless;
        config.seed = options.seed.value_or(1);
        config.profileFrames = options.profile;
        try {
            engine::Engine engine(config);
            InstallModules(engine, options, window.get());
            if (!prefs->IsPersistent())
                if (auto* ui = engine.FindModule<engine::UiModule>())
                    ui->ShowNotice("Settings cannot be saved here: progress made in this run will not be kept", 10);
            // The 3D view's resolution: the command line's, else the stored setting's (0: automatic).
            engine::RenderScale::Set(options.renderScale ? *options.renderScale
                                                          : engine::Prefs::GetFloat(game::keys::render_scale));
            ConnectHost(*host, engine);
            LoadStartScene(engine, options);
            game::ads::EnsureBridge();

            // Windowed frames run on measured time, held to the game's frame-rate cap.
            engine::FrameLimiter limiter(engine::Application::effectiveFrameRate());
            double frameSeconds = 1.0 / engine::Application::effectiveFrameRate();
            bool windowOpen = true;
            bool closeAsked = false;
            auto runFrame = [&]() {
                if (window) {
                    windowOpen = window->PollEvents();
                    if (!windowOpen) {
                        // The first close asks the host to quit, as a phone's back key does (the
                        // desktop host shows its confirm); a second close ends the run, and so
                        // does a termination signal at once.
                        if (window->endedBySystem()) return false;
                        if (closeAsked || !engine.SendMessage(game::names::kSDKManager, "Quit", nullptr)) return false;
                        closeAsked = true;
                        window->CancelClose();
                        windowOpen = true;
                    }
                    engine.RunFrame(frameSeconds);
                    // Desktop events no module took this frame are dropped, not kept for ever.
                    engine::PlatformEventQueue().clear();
                    window->Present();
                    limiter.SetRate(engine::Application::effectiveFrameRate());
                    frameSeconds = limiter.Wait();
                } else {
                    engine.RunFrame();
                }
                return !engine.failure() && !engine.quitRequested();
            };
            // A failed check still leaves its state behind: that run is the one most worth a look.
            try {
                if (options.autoplay) {
                    try {
                        for (long round = 1; round <= options.rounds && !engine.failure(); ++round) {
                            // Each later round starts where the first did, with a freshly loaded scene.
                            if (round > 1) {
                                engine::LogInfo("autoplay: round {} of {}", round, options.rounds);
                                LoadStartScene(engine, options);
                            }
                            PlayAsMarksman(engine, runFrame);
                        }
                    } catch (const ScriptError&) {
                        if (!engine.failure()) throw;  // broken content is the reason, not the marksman
                    }
                } else if (script) {
                    ScriptPlayer(engine, std::move(*script), runFrame).Play();
                } else if (options.frames || options.seconds) {
                    const long frames = options.frames.value_or(-1);
                    const double seconds = options.seconds.value_or(-1);
                    for (long i = 0; frames < 0 || i < frames; ++i) {
                        if (seconds >= 0 && engine.time().unscaledTime >= seconds - 1e-9) break;
                        if (!runFrame()) break;
                    }
                } else {
                    while (runFrame()) {
                    }
                }
            } catch (const ScriptError& e) {
                std::cerr << e.message << "\n";
                status = e.exitCode;
            }
            if (engine.failure()) status = 1;
            if (options.screenshot && !TakeScreenshot(engine, *window, *options.screenshot))
                status = 1;
            if (options.dumpState && !WriteStateDump(engine, *options.dumpState)) status = 1;
            if (options.profile) std::cout << engine.profile().Report();
        } catch (const ScriptError& e) {
            std::cerr << e.message << "\n";
            status = e.exitCode;
        } catch (const UsageError& e) {
            std::cerr << "kestrune: " << e.message << "\n" << UsageText();
            status = 2;
        } catch (const engine::ContentError& e) {
            std::cerr << "kestrune: " << e.what() << "\n";
            status = 1;
        } catch (const std::exception& e) {
            // A fault nothing closer could handle still ends the run with a message, not an abort.
            std::cerr << "kestrune: fault: " << e.what() << "\n";
            status = 1;
        }
    }
    host->SetReplySink(nullptr);
    engine::Host::SetCurrent(nullptr);
    engine::AnalyticsLog::SetCurrent(nullptr);
    engine::PrefsStore::SetCurrent(nullptr);
    return status;
}

}  // namespace app
