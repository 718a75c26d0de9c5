#pragma once
// What the ad bridge runs when an ad completes, closes, shows or fails. A callback bound to a
// component calls its operation by name and does nothing once the component is gone, so that a
// host answering after a scene load never reaches into a destroyed scene.
#include "engine/runtime/component.h"

#include <functional>
#include <string>

namespace game::ads {

using Callback = std::function<void()>;

Callback Bind(engine::Component& receiver, std::string method);

}  // namespace game::ads
