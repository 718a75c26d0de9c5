#include "bridges/ad_callback.h"

#include "engine/platform/log.h"
#include "engine/runtime/type_info.h"

namespace game::ads {

Callback Bind(engine::Component& receiver, std::string method) {
    return [target = engine::Ref<engine::Component>(&receiver), method = std::move(method)] {
        engine::Component* c = target.Get();
        if (!c) {
            engine::log::Info("an ad callback's receiver is gone; \"" + method + "\" is not called");
            return;
        }
        if (const engine::MethodInfo* info = c->GetType().FindMethod(method)) info->call(*c, nullptr);
    };
}

}  // namespace game::ads
