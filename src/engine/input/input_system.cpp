/*
 * Turns raw events and virtual feeds into one frame's edges, axis values and touches. BeginFrame
 * refreshes the gates, then runs queued touches and desktop events through Apply, which updates
 * the lasting raw state, notes fresh presses and passes pointers to the UI. The Settle steps then
 * merge all sources of a name, silence the closed ones and compare the outcome with the previous
 * frame. Presses and deltas are cleared only afterwards, because SettleKeys and SettleButtons both
 * read them. Button, Key and Axis read the settled tables, so a feed made between frames shows at
 * the next BeginFrame.
 */
#include "engine/input/input_system.h"

#include "engine/input/look_pad.h"
#include "engine/input/touch_button.h"
#include "engine/platform/log.h"
#include "engine/window/application.h"
#include "engine/ui/event_system.h"

#include <algorithm>
#include <bitset>
#include <cmath>

namespace engine {

namespace {
using Kind = PlatformEvent::Kind;

// The two overloads let the ordered walks below take a set of keys or a map from keys alike.
const KeyCode* KeyOf(const KeyCode& key) { return &key; }
template <class Entry>
const KeyCode* KeyOf(const Entry& entry) {
    return &entry.first;
}

// Names in std::string's order (bytes unsigned, a prefix first), compared in line: the names of
// buttons and axes are short and most differ in their first bytes.
[[gnu::always_inline]] inline int CompareNames(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
    // With one name a prefix of the other, the shorter comes first: "ab" against "abc" gives -1.
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

const std::string& NameOf(const std::string& name) { return name; }
template <class Entry>
const std::string& NameOf(const Entry& entry) {
    return entry.first;
}

// The names of every list, each once and in order, as a set of them would hold them, without
// copying any: keys of a map or set stay where they are while other entries come and go. Each
// list is a map's or a set's keys, already in order, so they are merged rather than sorted.
template <class... Lists>
void SortedNames(std::vector<const std::string*>& out, std::vector<const std::string*>& scratch,
                 const Lists&... lists) {
    out.clear();
    (..., [&] {
        scratch.clear();
        auto have = out.begin();
        for (const auto& entry : lists) {
            const std::string* name = &NameOf(entry);
            int order = 1;
            // Merging b, c into a, c: a is copied, b goes in before c, then the equal c is skipped
            // and replaced by this list's own. So for a name in several lists the pointer comes
            // from the last of them.
            for (; have != out.end() && (order = CompareNames(**have, *name)) < 0; ++have) scratch.push_back(*have);
            if (have != out.end() && order == 0) ++have;
            scratch.push_back(name);
        }
        scratch.insert(scratch.end(), have, out.end());
        out.swap(scratch);
    }());
}

float DeadZoned(float v, float zone) {
    const float a = std::fabs(v);
    if (a <= zone) return 0;
    // Rescales what lies beyond the zone so that the value rises from 0 without a jump: with a
    // zone of 0.2, 0.6 gives 0.4 / 0.8 = 0.5 and -1 stays -1. Axes are clamped to 1, so a zone of
    // 1 returns 0 above and never divides by zero.
    return std::copysign((a - zone) / (1 - zone), v);
}
}  // namespace

InputSystem& InputSystem::Current() {
    static InputSystem system;
    return system;
}

int InputSystem::NewSource() {
    // The counter lives outside the object, so Reset does not restart it and ids held by older
    // sources are not handed out again.
    static int next = 1;
    return next++;
}

// Assigning a fresh object clears every member at once, including any added later; whatever must
// survive has to be carried across as the bindings are.
void InputSystem::Reset() {
    Bindings keep = std::move(bindings_);
    *this = InputSystem();
    bindings_ = std::move(keep);
}

void InputSystem::SetVirtualButton(const std::string& name, int source, bool held) {
    auto& sources = virtualButtons_[name];
    // Only a source that was not yet holding counts as a press, so repeating the call each frame
    // does not press again. The press is remembered apart from the hold, so a hold and release
    // before the next frame still count as a tap.
    if (held && sources.insert(source).second) virtualPressed_.insert(name);
    if (!held) sources.erase(source);
}

void InputSystem::SetVirtualKey(KeyCode key, int source, bool held) {
    auto& sources = virtualKeys_[key];
    if (held && sources.insert(source).second) virtualKeyPressed_.insert(key);
    if (!held) sources.erase(source);
}

void InputSystem::SetVirtualAxis(const std::string& name, int source, float value) {
    // Setting 0 drops only this source's share; the name stays with whatever other sources hold,
    // or with none and a value of 0.
    if (value == 0) virtualAxes_[name].erase(source);
    else virtualAxes_[name][source] = value;
}

void InputSystem::AddAxisDelta(const std::string& name, float delta) { axisDeltas_[name] += delta; }

void InputSystem::QueueTouch(PlatformEvent::Kind kind, int fingerId, Vector2 position) {
    PlatformEvent e;
    e.kind = kind;
    // Touch events carry the finger id in the button field, which is where Apply looks for it.
    e.button = fingerId;
    e.x = position.x;
    e.y = position.y;
    queuedTouches_.push_back(e);
}

bool InputSystem::KnowsButton(const std::string& name) const {
    return bindings_.HasButton(name) || TouchButton::Exists(name);
}

bool InputSystem::KnowsAxis(const std::string& name) const { return bindings_.HasAxis(name) || LookPad::Feeds(name); }

void InputSystem::BeginFrame(const std::vector<PlatformEvent>& events) {
    // Widgets that went away since the last frame let go of their pointers (and buttons) first.
    EventSystem::Current().Validate();
    // The gates must be fresh before the next line, which asks AxisOpen, and before the Settle
    // steps. They reflect the UI before this frame's events, so a widget shown or hidden by one of
    // those events changes them next frame.
    gates_.Update();
    Cursor::lookOpen = MouseLookOpen();
    const std::vector<PlatformEvent> touches = std::move(queuedTouches_);
    // The queue is emptied before any touch is applied, so a touch queued from inside a handler
    // waits for the next frame.
    queuedTouches_.clear();
    for (const PlatformEvent& e : touches) Apply(e);
    for (const PlatformEvent& e : events) Apply(e);
    SettleKeys();
    SettleButtons();
    SettleAxes();
    SettleTouches();
    // What was gathered is dropped only once every table is settled; clearing earlier would lose
    // virtual presses and axis deltas that UI handlers fed during Apply.
    keyPressed_.fill(false);
    mousePressed_.fill(false);
    padPressed_.fill(false);
    triggerPressed_.fill(false);
    virtualPressed_.clear();
    virtualKeyPressed_.clear();
    mouseDelta_ = wheelAccum_ = rawWheelAccum_ = Vector2(0);
    axisDeltas_.clear();
}

void InputSystem::Apply(const PlatformEvent& e) {
    EventSystem& ui = EventSystem::Current();
    const Vector2 p{e.x, e.y};
    switch (e.kind) {
    case Kind::KeyDown:
        // A repeated KeyDown for a key already down is no new press.
        if (!rawKeys_[Index(e.key)]) keyPressed_[Index(e.key)] = true;
        rawKeys_[Index(e.key)] = true;
        keysLive_.set(Index(e.key));
        break;
    case Kind::KeyUp:
        rawKeys_[Index(e.key)] = false;
        keysLive_.set(Index(e.key));
        break;
    case Kind::MouseMove:
        mousePos_ = p;
        // While a widget holds the left press, motion goes to that widget and adds nothing to the
        // mouse delta, so a drag on the UI does not also turn the view.
        if (rawMouse_[0] && ui.IsCaptured(EventSystem::kMousePointer)) {
            ui.PointerMove(EventSystem::kMousePointer, p);
        } else {
            const bool look = bindings_.mouseLook == MouseLook::Always ||
                              (bindings_.mouseLook == MouseLook::WhenLocked && Cursor::effectiveLockState() != CursorLockMode::None);
            if (look) mouseDelta_ += Vector2(e.dx, e.dy);
        }
        break;
    case Kind::MouseDown:
        if (e.button < 0 || e.button >= kMouseButtons) break;
        mousePos_ = p;
        if (!rawMouse_[e.button]) mousePressed_[e.button] = true;
        rawMouse_[e.button] = true;
        mouseOnUi_[e.button] = false;
        // The left button is the desktop's finger, while the pointer is free to point: a locked
        // pointer sits hidden wherever it was left and presses nothing on screen.
        if (e.button == 0 && Cursor::effectiveLockState() != CursorLockMode::Locked) {
            ui.PointerDown(EventSystem::kMousePointer, p);
            // A widget that captured the press keeps it from the bindings unless it shares
            // presses, as the look pad does. Without a capture, a press over any UI is still kept
            // from them. The mark stands until the next press of this button.
            mouseOnUi_[0] = ui.IsCaptured(EventSystem::kMousePointer) ? !ui.PressShared(EventSystem::kMousePointer)
                                                                       : ui.IsOverUI(p);
        }
        break;
    case Kind::MouseUp:
        if (e.button < 0 || e.button >= kMouseButtons) break;
        mousePos_ = p;
        rawMouse_[e.button] = false;
        // The release is passed on whatever the lock state, so a press captured before the pointer
        // was locked still ends.
        if (e.button == 0) ui.PointerUp(EventSystem::kMousePointer, p);
        break;
    case Kind::MouseWheel:
        rawWheelAccum_ += Vector2(e.dx, e.dy);
        // The raw sum feeds wheel(); only turns the UI did not scroll with reach the axes bound to
        // the wheel.
        if (!ui.Scroll(mousePos_, {e.dx, e.dy})) wheelAccum_ += Vector2(e.dx, e.dy);
        break;
    case Kind::TouchDown:
        rawTouches_[e.button] = {p, p, true, false};
        ui.PointerDown(e.button, p);
        break;
    case Kind::TouchMove:
        if (auto it = rawTouches_.find(e.button); it != rawTouches_.end()) it->second.position = p;
        ui.PointerMove(e.button, p);
        break;
    case Kind::TouchUp:
        if (auto it = rawTouches_.find(e.button); it != rawTouches_.end()) {
            it->second.position = p;
            // The touch stays in the table so that SettleTouches can report its end once and then
            // erase it.
            it->second.ended = true;
        }
        ui.PointerUp(e.button, p);
        break;
    case Kind::GamepadDown:
        if (e.button >= 0 && static_cast<size_t>(e.button) < kPadButtons) {
            if (!rawPad_[e.button]) padPressed_[e.button] = true;
            rawPad_[e.button] = true;
        }
        break;
    case Kind::GamepadUp:
        if (e.button >= 0 && static_cast<size_t>(e.button) < kPadButtons) rawPad_[e.button] = false;
        break;
    case Kind::GamepadAxisMoved: {
        const auto a = static_cast<size_t>(e.axis);
        if (a >= kPadAxes) break;
        const bool trigger = e.axis == GamepadAxis::LeftTrigger || e.axis == GamepadAxis::RightTrigger;
        // Only crossing half way counts as a press: 0.4 to 0.6 does, 0.6 to 0.9 does not. The old
        // value must be compared before it is overwritten below.
        if (trigger && padAxes_[a] <= 0.5f && e.value > 0.5f)
            triggerPressed_[e.axis == GamepadAxis::LeftTrigger ? 0 : 1] = true;
        padAxes_[a] = std::clamp(e.value, -1.0f, 1.0f);
        break;
    }
    case Kind::FocusLost: ReleaseAll(); break;
    case Kind::FocusGained: break;
    }
}

void InputSystem::ReleaseAll() {
    // Keys let go while another window has the focus never send their release here.
    if (rawMouse_[0]) EventSystem::Current().PointerUp(EventSystem::kMousePointer, mousePos_);
    // Touches already ended this frame have had their PointerUp; the others get one now and are
    // reported as ended at the next settle.
    for (auto& [id, t] : rawTouches_)
        if (!t.ended) {
            EventSystem::Current().PointerUp(id, t.position);
            t.ended = true;
        }
    // Only held state is cleared. Presses gathered earlier in this frame remain, so a key struck
    // just before the focus went still settles as a tap. Virtual holds are untouched.
    rawKeys_.fill(false);
    rawMouse_.fill(false);
    rawPad_.fill(false);
    padAxes_.fill(0);
}

template <class Name>
void InputSystem::Gate(const Name& name, bool closed, std::set<Name>& heldThrough, bool& held, bool& pressed) {
    // A name held or pressed while closed is remembered, even if the hold began before the gate
    // closed. If the gate opens with the button still down, the name stays remembered and reads as
    // not held; the first open frame without a hold forgets it, and the next press counts.
    if (closed) {
        if (held || pressed) heldThrough.insert(name);
    } else if (heldThrough.count(name) && !held) {
        heldThrough.erase(name);
    }
    if (closed || heldThrough.count(name)) held = pressed = false;
}

void InputSystem::Settle(Edge& edge, bool heldNow, bool pressed) {
    const bool was = edge.held;
    // A press let go again before the frame began (a quick click or tap: the desktop delivers
    // both inside one frame) is held for that one frame and let go in the next, so that readers
    // of the held state see it as surely as readers of the press do.
    const bool tapped = !was && !heldNow && pressed;
    // For a tap from rest the first frame gives down and held; in the next, held was true and
    // nothing holds it, so it gives up.
    edge.down = !was && (heldNow || tapped);
    edge.up = was && !heldNow;
    edge.held = heldNow || tapped;
}

bool InputSystem::MouseLookOpen() const {
    bool any = false;
    for (const auto& [name, a] : bindings_.axes) {
        if (a.mouse != MouseAxis::X && a.mouse != MouseAxis::Y) continue;
        if (AxisOpen(name)) return true;
        any = true;
    }
    // With no axis bound to mouse movement there is no gate to close the look, so it counts as
    // open; otherwise one open axis is enough.
    return !any;
}

bool InputSystem::PadButtonHeld(GamepadButton b) const {
    const auto i = static_cast<size_t>(b);
    return i < kPadButtons && rawPad_[i];
}

namespace {
// The entry of `key` in a map or set walked in key order along with the keys: the cursor only
// ever moves forward, so one pass over every key looks at each entry once.
template <class Ordered>
auto AtKey(const Ordered& ordered, typename Ordered::const_iterator& cursor, KeyCode key) {
    while (cursor != ordered.end() && *KeyOf(*cursor) < key) ++cursor;
    // The cursor never goes back, so callers must ask for keys in rising order; a key behind it
    // would be reported as absent. It stays on a found entry.
    return cursor != ordered.end() && *KeyOf(*cursor) == key ? cursor : ordered.end();
}

// The same for the names of a map or set walked along with the frame's sorted names.
template <class Ordered>
auto AtName(const Ordered& ordered, typename Ordered::const_iterator& cursor, const std::string& name) {
    for (; cursor != ordered.end(); ++cursor) {
        const int order = CompareNames(NameOf(*cursor), name);
        if (order == 0) return cursor;
        // The entry passed over here may match a later name, so the cursor is left on it.
        if (order > 0) break;
    }
    return ordered.end();
}

template <size_t N, class Ordered>
void MarkKeys(std::bitset<N>& marks, const Ordered& ordered) {
    // Keys outside the table mark bit 0, which SettleKeys never visits.
    for (const auto& entry : ordered) marks.set(static_cast<size_t>(*KeyOf(entry)) < N ? static_cast<size_t>(*KeyOf(entry)) : 0);
}
}  // namespace

void InputSystem::SettleKeys() {
    auto virtualAt = virtualKeys_.cbegin();
    auto virtualPressedAt = virtualKeyPressed_.cbegin();
    auto padAt = bindings_.padKeys.cbegin();
    auto closedAt = gates_.closedKeys.cbegin();
    // Keys that no table names and that are neither held, pressed nor settling from last frame
    // settle to nothing again; only the others are worked out, in key order.
    std::bitset<kKeys> named = keysLive_;
    MarkKeys(named, virtualKeys_);
    MarkKeys(named, virtualKeyPressed_);
    MarkKeys(named, bindings_.padKeys);
    MarkKeys(named, gates_.closedKeys);
    MarkKeys(named, keysHeldThroughGate_);
    // The walk starts after bit 0 and ends when no set bit is left, which gives kKeys. Slot 0
    // stands in for codes out of range and never settles, so asking for such a key reads false.
    for (size_t k = named._Find_next(0); k < kKeys; k = named._Find_next(k)) {
        const auto key = static_cast<KeyCode>(k);
        bool held = rawKeys_[k], pressed = keyPressed_[k];
        if (auto it = AtKey(virtualKeys_, virtualAt, key); it != virtualKeys_.end()) held = held || !it->second.empty();
        pressed = pressed || AtKey(virtualKeyPressed_, virtualPressedAt, key) != virtualKeyPressed_.end();
        if (auto it = AtKey(bindings_.padKeys, padAt, key); it != bindings_.padKeys.end())
            for (GamepadButton b : it->second) {
                held = held || PadButtonHeld(b);
                pressed = pressed || padPressed_[static_cast<size_t>(b)];
            }
        const bool closed = AtKey(gates_.closedKeys, closedAt, key) != gates_.closedKeys.end();
        // The gate comes after all sources are merged, so that closing it silences keyboard, pad
        // and virtual holds together.
        Gate(key, closed, keysHeldThroughGate_, held, pressed);
        Edge& edge = keys_[k];
        Settle(edge, held, pressed);
        // An up edge keeps the key live for one more frame; otherwise it would not be visited
        // again and KeyUp would stay true.
        keysLive_[k] = rawKeys_[k] || edge.held || edge.down || edge.up;
    }
    // Mouse buttons settle without a gate and regardless of mouseOnUi_, so Mouse() also reports
    // presses that went to a widget.
    for (int b = 0; b < kMouseButtons; ++b) Settle(mouse_[b], rawMouse_[b], mousePressed_[b]);
}

void InputSystem::SettleButtons() {
    // Including buttons_ keeps every name seen before in the walk, so its edge can settle after
    // its last source is gone.
    SortedNames(names_, namesScratch_, gates_.closedButtons, bindings_.buttons, virtualButtons_, buttons_);
    auto pressedAt = virtualPressed_.cbegin();
    auto virtualAt = virtualButtons_.cbegin();
    auto bindingAt = bindings_.buttons.cbegin();
    auto closedAt = gates_.closedButtons.cbegin();
    auto edgeAt = buttons_.begin();  // every name of the table is among the frame's
    for (const std::string* each : names_) {
        const std::string& name = *each;
        bool held = false, pressed = AtName(virtualPressed_, pressedAt, name) != virtualPressed_.end();
        if (auto it = AtName(virtualButtons_, virtualAt, name); it != virtualButtons_.end()) held = !it->second.empty();
        if (auto it = AtName(bindings_.buttons, bindingAt, name); it != bindings_.buttons.end()) {
            const ButtonBinding& b = it->second;
            for (int m : b.mouseButtons) {
                // A press the UI took feeds no binding, while other mouse buttons of the same
                // binding still count.
                if (m < 0 || m >= kMouseButtons || mouseOnUi_[m]) continue;
                held = held || rawMouse_[m];
                pressed = pressed || mousePressed_[m];
            }
            for (KeyCode k : b.keys) {
                // Raw keys are read here, not the settled ones, so a closed key gate does not
                // close a button bound to that key; only the button's own gate does.
                held = held || rawKeys_[Index(k)];
                pressed = pressed || keyPressed_[Index(k)];
            }
            for (GamepadButton g : b.padButtons) {
                held = held || PadButtonHeld(g);
                pressed = pressed || padPressed_[static_cast<size_t>(g)];
            }
            for (GamepadAxis t : b.padTriggers) {
                held = held || TriggerHeld(t);
                pressed = pressed || triggerPressed_[t == GamepadAxis::LeftTrigger ? 0 : 1];
            }
        }
        Gate(name, AtName(gates_.closedButtons, closedAt, name) != gates_.closedButtons.end(), heldThroughGate_, held,
             pressed);
        // The edge cursor stands on this name or on the first later one, so a missing entry
        // belongs right before it. Inserting moves no other entry, and the pointers in names_ stay
        // valid.
        if (edgeAt == buttons_.end() || edgeAt->first != name) edgeAt = buttons_.emplace_hint(edgeAt, name, Edge{});
        Settle(edgeAt->second, held, pressed);
        ++edgeAt;
    }
}

void InputSystem::SettleAxes() {
    wheelFrame_ = rawWheelAccum_;
    // axes_ is left out because the loop erases from it, and pointers to its keys would dangle.
    SortedNames(names_, namesScratch_, bindings_.axes, virtualAxes_, axisDeltas_);
    // The table ends up holding exactly this frame's names; entries that stay are kept in place.
    auto slot = axes_.begin();
    auto bindingAt = bindings_.axes.cbegin();
    auto virtualAt = virtualAxes_.cbegin();
    auto deltaAt = axisDeltas_.cbegin();
    auto closedAt = gates_.closedAxes.cbegin();
    for (const std::string* each : names_) {
        const std::string& name = *each;
        while (slot != axes_.end() && CompareNames(slot->first, name) < 0) slot = axes_.erase(slot);
        // With a and c in the table and b and c this frame, a is erased, b inserted and c kept.
        if (slot == axes_.end() || slot->first != name) slot = axes_.emplace_hint(slot, name, 0.0f);
        float v = 0;
        if (auto it = AtName(bindings_.axes, bindingAt, name); it != bindings_.axes.end()) {
            const AxisBinding& a = it->second;
            float digital = 0;
            for (KeyCode k : a.positive)
                if (rawKeys_[Index(k)]) digital = 1;
            for (KeyCode k : a.negative)
                if (rawKeys_[Index(k)]) digital -= 1;
            v += digital;
            if (a.mouse == MouseAxis::X) v += mouseDelta_.x * a.sensitivity;
            if (a.mouse == MouseAxis::Y) v += mouseDelta_.y * a.sensitivity;
            if (a.mouse == MouseAxis::Wheel) v += wheelAccum_.y * a.sensitivity;
            // The dead zone applies to the stick's own value, before scaling, so padScale does not
            // change its width.
            if (a.padAxis) v += DeadZoned(padAxes_[static_cast<size_t>(*a.padAxis)], bindings_.padDeadZone) * a.padScale;
        }
        if (auto it = AtName(virtualAxes_, virtualAt, name); it != virtualAxes_.end())
            for (const auto& [_, value] : it->second) v += value;
        if (auto it = AtName(axisDeltas_, deltaAt, name); it != axisDeltas_.end()) v += it->second;
        // A closed axis keeps its entry at 0, so Axis finds it and does not log it as unknown.
        if (AtName(gates_.closedAxes, closedAt, name) != gates_.closedAxes.end()) v = 0;
        slot->second = v;
        ++slot;
    }
    // Whatever lies beyond the last name was not fed this frame.
    axes_.erase(slot, axes_.end());
}

void InputSystem::SettleTouches() {
    touchList_.clear();
    for (auto it = rawTouches_.begin(); it != rawTouches_.end();) {
        RawTouch& t = it->second;
        Touch out;
        out.fingerId = it->first;
        out.position = t.position;
        // A new touch reports no movement, even if it moved after landing in the same frame.
        out.deltaPosition = t.began ? Vector2(0) : t.position - t.lastFrame;
        // Ended is tested first, so a finger that lands and lifts within one frame is reported
        // once, as Ended.
        out.phase = t.ended ? TouchPhase::Ended
                    : t.began ? TouchPhase::Began
                    : (out.deltaPosition.x != 0 || out.deltaPosition.y != 0) ? TouchPhase::Moved
                                                                              : TouchPhase::Stationary;
        touchList_.push_back(out);
        t.lastFrame = t.position;
        t.began = false;
        it = t.ended ? rawTouches_.erase(it) : std::next(it);
    }
}

const InputSystem::Edge& InputSystem::Find(const std::string& n) const {
    static const Edge none;
    auto it = buttons_.find(n);
    if (it != buttons_.end()) return it->second;
    // A known name that has not settled yet stays silent; an unknown one is logged once. The
    // prefix keeps a button and an axis of the same name apart in the shared set.
    if (!KnowsButton(n) && unknownLogged_.insert("button " + n).second) LogDebug("no input button is named {}", n);
    return none;
}

float InputSystem::Axis(const std::string& n) const {
    auto it = axes_.find(n);
    if (it != axes_.end()) return it->second;
    if (!KnowsAxis(n) && unknownLogged_.insert("axis " + n).second) LogDebug("no input axis is named {}", n);
    return 0;
}

bool InputSystem::AnyKey() const {
    // Slot 0 is skipped, as in SettleKeys. Pad buttons count here only through keys bound to them
    // in padKeys.
    for (size_t k = 1; k < kKeys; ++k)
        if (keys_[k].held) return true;
    for (const Edge& m : mouse_)
        if (m.held) return true;
    return false;
}

bool InputSystem::AnyKeyDown() const {
    for (size_t k = 1; k < kKeys; ++k)
        if (keys_[k].down) return true;
    for (const Edge& m : mouse_)
        if (m.down) return true;
    return false;
}

}  // namespace engine
