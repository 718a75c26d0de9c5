/*
 * Delivers a widget's event first to the bindings set in content, in order, and then to the
 * listeners added by code. Bindings are resolved by component and method name on each Invoke, so
 * one that cannot be resolved is logged and skipped without stopping the rest.
 */
#include "engine/ui/ui_event.h"

#include "engine/platform/log.h"
#include "engine/runtime/component.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"

namespace engine {

void UiBinding::Reflect(StructFields<UiBinding>& f) {
    f.Field("target", &UiBinding::target)
        .Field("component", &UiBinding::component)
        .Field("method", &UiBinding::method)
        .Field("argument", &UiBinding::argument);
}

void UiEvent::AddListener(std::function<void()> f) {
    // Wrapped to ignore the value, so both kinds of listener share one list and run in the order
    // added.
    listeners_.push_back([f = std::move(f)](const Value&) { f(); });
}

void UiEvent::AddListener(std::function<void(const Value&)> f) { listeners_.push_back(std::move(f)); }

void UiEvent::Invoke(const Value* value) const {
    Engine& engine = Engine::Current();
    // Copies: a handler may change this event's bindings or destroy the widget.
    const std::vector<UiBinding> bound = bindings;
    for (const UiBinding& b : bound) {
        GameObject* go = b.target.Get();
        if (!go) {
            LogWarn("a UI binding to {} has no target object", b.method);
            continue;
        }
        // An empty component name leaves `want` null, which lets any component with the method
        // match.
        const TypeInfo* want = b.component.empty() ? nullptr : TypeRegistry::Instance().Find(b.component);
        if (!b.component.empty() && !want) {
            LogWarn("a UI binding names the unknown component type {}", b.component);
            continue;
        }
        bool called = false;
        // Only the first matching component is called; with a named type, derived types match too.
        for (Component* c : std::vector<Component*>(go->Components())) {
            if (want && !c->GetType().IsA(*want)) continue;
            const MethodInfo* m = c->GetType().FindMethod(b.method);
            if (!m) continue;
            // A fixed argument from content wins over the widget's value; with neither, this is
            // null.
            const Value* arg = !b.argument.value.IsNull() ? &b.argument.value : value;
            engine.Guard(c, b.method.c_str(), [&] { m->call(*c, m->takesArgument ? arg : nullptr); });
            called = true;
            break;
        }
        if (!called) LogDebug("no method {} on {} for a UI binding", b.method, go->Describe());
    }
    // Copied after the bindings ran, so it includes listeners they added; changes made by a
    // listener count from the next Invoke.
    const auto listeners = listeners_;
    const Value none;
    for (const auto& l : listeners) {
        // Caught per listener, so a missing reference in one does not keep the later ones from
        // running.
        try {
            l(value ? *value : none);
        } catch (const MissingReference& e) {
            LogError("a UI listener met a missing reference: {}", e.what());
        }
    }
}

}  // namespace engine
