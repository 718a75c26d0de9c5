/*
 * Gathers the run's state from the engine, the preference store, the analytics log, the UI and the
 * registered static fields into one JSON object, then writes it out. The object is complete in
 * memory before the file is opened. Host calls are included only when the current host is a
 * scripted one.
 */
#include "app/state_dump.h"

#include "app/script.h"
#include "app/ui_hooks.h"
#include "engine/platform/analytics.h"
#include "engine/platform/prefs.h"
#include "engine/platform/scripted_host.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/json_value.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/statics.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>

namespace app {

bool WriteStateDump(engine::Engine& engine, const std::filesystem::path& file) {
    using nlohmann::json;
    json dump;
    const engine::Scene& scene = engine.activeScene();
    dump["scene"] = {{"name", scene.name()}, {"index", scene.buildIndex()}};
    dump["frame"] = engine.time().frameCount;
    dump["time"] = engine.time().time;
    dump["unscaledTime"] = engine.time().unscaledTime;
    dump["timeScale"] = engine.time().timeScale;
    // Starts as an explicit object, so that an empty store is written as {} and not as null.
    json prefs = json::object();
    for (const auto& e : engine::PrefsStore::Current().Entries()) {
        auto [type, value] = PrefAsValue(e.value);
        prefs[e.key] = {{"type", type}, {"value", engine::JsonFromValue(value)}};
    }
    dump["prefs"] = prefs;
    json events = json::array();
    for (const auto& e : engine::AnalyticsLog::Current().Events()) {
        json fields = json::object();
        for (const auto& [k, v] : e.fields) fields[k] = v;
        events.push_back({{"name", e.name}, {"fields", fields}});
    }
    dump["analytics"] = events;
    dump["active_ui"] = ActiveUiPaths();
    json statics = json::object();
    for (const auto& s : engine::StaticFields::Instance().entries()) statics[s.name] = engine::JsonFromValue(s.read());
    dump["statics"] = statics;
    // The cast gives null both without a host and with one of another type; the key is then left
    // out rather than written empty.
    if (auto* host = dynamic_cast<const engine::ScriptedHost*>(engine::Host::Current())) {
        json calls = json::array();
        for (const engine::HostCall& call : host->calls()) {
            json arguments = json::array();
            // Visiting the variant keeps each argument's own type, so numbers stay numbers in the
            // JSON.
            for (const engine::HostArgument& a : call.arguments)
                std::visit([&](const auto& v) { arguments.push_back(v); }, a);
            calls.push_back({{"method", call.method}, {"arguments", arguments}});
        }
        dump["host_calls"] = calls;
    }

    // Written where it is told, into a folder that must already exist.
    std::ofstream out(file);
    // Invalid UTF-8 is replaced, since the default handler would throw. The flush brings write
    // errors out before the test below; otherwise they could surface only when the stream closes.
    if (out) out << dump.dump(2, ' ', false, json::error_handler_t::replace) << "\n" << std::flush;
    if (!out) {
        std::cerr << "kestrune: cannot write the state dump to " << file.string() << "\n";
        return false;
    }
    return true;
}

}  // namespace app
