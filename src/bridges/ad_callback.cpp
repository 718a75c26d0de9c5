/*
 * Turns a component and a method name into a callback that checks at each call whether the
 * component still exists.
 */
#include "bridges/ad_callback.h"

#include "engine/platform/log.h"
#include "engine/runtime/by_name.h"

namespace game::ads {

Callback Bind(engine::Component& receiver, std::string method) {
    // Owns the name and holds a Ref instead of a plain reference, since the callback can outlive
    // the caller and the component.
    return [target = engine::Ref<engine::Component>(&receiver), method = std::move(method)] {
        engine::Component* c = target.Get();
        if (!c) {
            engine::log::Info("an ad callback's receiver is gone; \"" + method + "\" is not called");
            return;
        }
        engine::by_name::Call(*c, method.c_str());
    };
}

}  // namespace game::ads
