#pragma once
// The host of a run: the desktop's own, or a scripted one for tests. Its callbacks become
// messages to the ad bridge's object, delivered at the start of the next frame.
#include "app/options.h"
#include "engine/platform/host.h"

#include <memory>

namespace engine {
class Engine;
}

namespace app {

std::unique_ptr<engine::Host> MakeHost(HostKind kind);
void ConnectHost(engine::Host& host, engine::Engine& engine);

}  // namespace app
