/*
 * Creates the host a run asks for and feeds its replies into the engine's message queue. The reply
 * sink holds a reference to the engine, which must outlive its use.
 */
#include "app/run_host.h"

#include "core/scene_names.h"
#include "engine/platform/desktop_host.h"
#include "engine/platform/scripted_host.h"
#include "engine/runtime/engine.h"

namespace app {

std::unique_ptr<engine::Host> MakeHost(HostKind kind) {
    if (kind == HostKind::Scripted) return std::make_unique<engine::ScriptedHost>();
    return std::make_unique<engine::DesktopHost>();
}

void ConnectHost(engine::Host& host, engine::Engine& engine) {
    host.SetReplySink([&engine](const std::string& callback, const std::string& record) {
        engine.QueueMessage(game::names::kSDKManager, callback, record);
    });
}

}  // namespace app
