/*
 * Turns raw pointer positions into callbacks on UI behaviours. PointerDown resolves the widget
 * under the point and stores it, with the nearest drag handler, in a record under the pointer id;
 * PointerMove and PointerUp work from that record and ignore ids without one. PointerUp, Validate
 * and CancelAll remove records, so a captured pointer is simply one that still has an entry. Hit
 * tests run over the collected UI elements from last to first.
 */
#include "engine/ui/event_system.h"

#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"

#include <algorithm>

namespace engine {

namespace {
// The handler for a hit: the first behaviour implementing PointerHandler on the object or its
// ancestors, up to the canvas.
Behaviour* HandlerAbove(GameObject* go, bool (*want)(PointerHandler*)) {
    // The canvas's own components are still searched before the climb stops there. A disabled
    // behaviour is passed over, so an enabled handler further up can take its place.
    for (Transform* t = go->transform(); t; t = t->parent()) {
        for (Component* c : t->gameObject()->Components()) {
            auto* b = GameObject::As<Behaviour>(c);
            if (!b || !b->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<PointerHandler*>(c); h && want(h)) return b;
        }
        if (t->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

bool Any(PointerHandler*) { return true; }
// Acceptance is part of the test here, so the climb goes past a handler that refuses pointers. Any
// leaves that check to Resolve, which has to see the refusing handler to let the press through.
bool Drags(PointerHandler* h) { return h->HandlesDrag() && h->AcceptsPointer(); }
bool Scrolls(PointerHandler* h) { return h->HandlesScroll() && h->AcceptsPointer(); }

bool Hits(const UiElement& e, Vector2 p) {
    // Without a clip the whole rectangle counts; with one, the part outside the clip takes no
    // press.
    return e.graphic->raycastTarget && e.rect.Contains(p) && (!e.clip || e.clip->Contains(p));
}

template <class F>
void Deliver(Behaviour* b, const char* what, F&& f) {
    // Null is allowed, so callers can pass the result of Ref::Get() straight in.
    if (!b) return;
    if (PointerHandler* h = AsHandler(b)) Engine::Current().Guard(b, what, [&] { f(*h); });
}
}  // namespace

PointerHandler* AsHandler(Behaviour* b) { return dynamic_cast<PointerHandler*>(b); }

EventSystem& EventSystem::Current() {
    static EventSystem system;
    return system;
}

Behaviour* EventSystem::Resolve(Vector2 p, bool* blocked) const { return Resolve(CollectUi(), p, blocked); }

Behaviour* EventSystem::Resolve(const std::vector<UiElement>& elements, Vector2 p, bool* blocked) {
    if (blocked) *blocked = false;
    // Elements come in drawing order, so walking backwards meets the topmost first. A hit with no
    // handler ends the search as blocked, while a handler that refuses pointers lets it go on to
    // the elements below.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!Hits(*it, p)) continue;
        Behaviour* b = HandlerAbove(it->graphic->gameObject(), Any);
        if (!b) {
            if (blocked) *blocked = true;
            return nullptr;
        }
        if (AsHandler(b)->AcceptsPointer()) return b;
    }
    return nullptr;
}

bool EventSystem::IsOverUI(Vector2 p) const {
    bool blocked = false;
    // The flag is needed because a null result alone could mean either a blocking panel or empty
    // space.
    return Resolve(p, &blocked) != nullptr || blocked;
}

GameObject* EventSystem::WidgetAt(Vector2 p) const {
    Behaviour* b = Resolve(p, nullptr);
    return b ? b->gameObject() : nullptr;
}

bool EventSystem::Reaches(const Behaviour& handler, const std::vector<UiElement>& ui) const {
    if (!AsHandler(const_cast<Behaviour*>(&handler))) return false;
    const GameObject* own = handler.gameObject();
    for (const UiElement& e : ui) {
        if (e.graphic->gameObject() != own || !e.graphic->raycastTarget) continue;
        // Only the first raycast graphic on the handler's own object is tried, at its centre;
        // graphics on child objects do not count.
        return Resolve(ui, e.rect.center(), nullptr) == &handler;
    }
    return false;
}

bool EventSystem::PressShared(int id) const {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return true;
    Behaviour* press = it->second.press.Get();
    return !press || AsHandler(press)->SharesPress();
}

void EventSystem::PointerDown(int id, Vector2 p) {
    // A second press with the same id first ends the earlier one as a normal release, so its
    // handlers get their OnPointerUp.
    if (pointers_.count(id)) PointerUp(id, p);
    Behaviour* press = Resolve(p, nullptr);
    if (!press) return;
    Behaviour* drag = HandlerAbove(press->gameObject(), Drags);
    // The record is stored before any callback runs, so a handler asking IsCaptured already gets
    // true.
    pointers_[id] = {Ref<Behaviour>(press), Ref<Behaviour>(drag), p, p, false};
    PointerEventData e{id, p, {0, 0}, p, {0, 0}};
    Deliver(press, "OnPointerDown", [&](PointerHandler& h) { h.OnPointerDown(e); });
    if (drag && drag != press) Deliver(drag, "OnPointerDown", [&](PointerHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::PointerMove(int id, Vector2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pressed& s = it->second;
    PointerEventData e{id, p, p - s.last, s.pressPosition, {0, 0}};
    s.last = p;
    // Distance is taken from the press position, and the flag stays set: moving 11 pixels away and
    // back still counts as dragged, while exactly 10 does not. OnDrag itself does not wait for the
    // threshold.
    if (glm::length(p - s.pressPosition) > kDragThreshold) s.dragged = true;
    if (e.delta.x == 0 && e.delta.y == 0) return;
    Deliver(s.drag.Get(), "OnDrag", [&](PointerHandler& h) { h.OnDrag(e); });
}

void EventSystem::PointerUp(int id, Vector2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Copied and erased before the callbacks, so handlers see the pointer as released and changes
    // they make to the map cannot disturb this release.
    const Pressed s = it->second;
    pointers_.erase(it);
    PointerEventData e{id, p, p - s.last, s.pressPosition, {0, 0}};
    Behaviour* press = s.press.Get();
    Behaviour* drag = s.drag.Get();
    // The last bit of movement goes out as a drag first, so a separate drag handler has the final
    // position before its release and OnEndDrag.
    if (drag && drag != press && (e.delta.x != 0 || e.delta.y != 0))
        Deliver(drag, "OnDrag", [&](PointerHandler& h) { h.OnDrag(e); });
    Deliver(press, "OnPointerUp", [&](PointerHandler& h) { h.OnPointerUp(e); });
    if (drag && drag != press) Deliver(drag, "OnPointerUp", [&](PointerHandler& h) { h.OnPointerUp(e); });
    if (drag) Deliver(drag, "OnEndDrag", [&](PointerHandler& h) { h.OnEndDrag(e); });
    // A drag handed to a scroll view above the button is not a click on the button.
    const bool clickCancelled = s.dragged && drag && drag != press;
    // Resolved again after the release callbacks, since they may have moved or hidden widgets. A
    // widget that follows its own drag can still be clicked, because only a drag held by another
    // handler cancels.
    if (press && !clickCancelled && Resolve(p, nullptr) == press && AsHandler(press)->AcceptsPointer())
        Deliver(press, "OnPointerClick", [&](PointerHandler& h) { h.OnPointerClick(e); });
}

bool EventSystem::Scroll(Vector2 p, Vector2 delta) {
    Behaviour* b = Resolve(p, nullptr);
    if (!b) return false;
    // The climb starts at the handler that a press would reach, so a wheel turn over a button
    // finds the scroll view around it.
    Behaviour* s = HandlerAbove(b->gameObject(), Scrolls);
    if (!s) return false;
    PointerEventData e{kMousePointer, p, {0, 0}, p, delta};
    Deliver(s, "OnScroll", [&](PointerHandler& h) { h.OnScroll(e); });
    return true;
}

void EventSystem::Validate() {
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        Behaviour* press = it->second.press.Get();
        bool alive = press && press->isActiveAndEnabled() && AsHandler(press)->AcceptsPointer();
        if (alive) {
            // A press also ends when its canvas, or one above it, is hidden, even though the
            // widget itself is still enabled.
            Canvas* c = press->gameObject()->GetComponentInParent<Canvas>();
            alive = c && c->IsShown();
        }
        if (!alive) {
            Deliver(press, "OnPointerCancel", [](PointerHandler& h) { h.OnPointerCancel(); });
            Behaviour* drag = it->second.drag.Get();
            if (drag && drag != press) Deliver(drag, "OnPointerCancel", [](PointerHandler& h) { h.OnPointerCancel(); });
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
}

void EventSystem::CancelAll() {
    for (auto& [id, s] : pointers_) Deliver(s.press.Get(), "OnPointerCancel", [](PointerHandler& h) { h.OnPointerCancel(); });
    pointers_.clear();
}

}  // namespace engine
