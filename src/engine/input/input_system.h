#pragma once
// The state behind Input. Desktop events, on-screen controls and scripted holds become, at the
// start of each frame, that frame's named buttons and axes, keys, mouse and touches. Pointer
// events go through the UI's event system first: a press that a widget takes (a button, the
// look pad) does not also become a desktop binding's button.
//
// On-screen controls and scripts feed it through the virtual calls, each with a source id of
// its own, so that two sources holding one button release it only when both have let go. What
// they feed before a frame's state is fixed (including from inside the event dispatch of that
// frame) counts for that frame.
#include "engine/input/bindings.h"
#include "engine/input/input.h"
#include "engine/input/input_gates.h"

#include <array>
#include <bitset>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class InputSystem {
public:
    static InputSystem& Current();
    // A fresh id for a source of virtual holds.
    static int NewSource();

    void SetBindings(Bindings b) { bindings_ = std::move(b); }
    const Bindings& bindings() const { return bindings_; }
    // Forgets every held state and pending feed (a new engine).
    void Reset();

    // Phase 2 of the frame: queued touches, then `events` in order, then this frame's state.
    void BeginFrame(const std::vector<PlatformEvent>& events);

    void SetVirtualButton(const std::string& name, int source, bool held);
    void SetVirtualKey(KeyCode key, int source, bool held);
    // Held at `value` until set to 0.
    void SetVirtualAxis(const std::string& name, int source, float value);
    // Added to the axis for one frame (look-pad drags).
    void AddAxisDelta(const std::string& name, float delta);
    // A finger for scripts: goes through the UI at the next BeginFrame, before desktop events.
    void QueueTouch(PlatformEvent::Kind kind, int fingerId, Vector2 position);

    // Whether a binding or an on-screen control in a loaded scene defines the name.
    bool KnowsButton(const std::string& name) const;
    bool KnowsAxis(const std::string& name) const;
    // Whether this frame counts the name at all: false while the on-screen control that feeds it
    // is out of a finger's reach (InputGates). A press made while closed counts only after a
    // release once the gate is open again, as a finger would have to press anew.
    bool ButtonOpen(const std::string& name) const { return !gates_.closedButtons.count(name); }
    bool KeyOpen(KeyCode key) const { return !gates_.closedKeys.count(key); }
    bool AxisOpen(const std::string& name) const { return !gates_.closedAxes.count(name); }

    bool Button(const std::string& n) const { return Find(n).held; }
    bool ButtonDown(const std::string& n) const { return Find(n).down; }
    bool ButtonUp(const std::string& n) const { return Find(n).up; }
    float Axis(const std::string& n) const;
    bool Key(KeyCode k) const { return keys_[Index(k)].held; }
    bool KeyDown(KeyCode k) const { return keys_[Index(k)].down; }
    bool KeyUp(KeyCode k) const { return keys_[Index(k)].up; }
    bool AnyKey() const;
    bool AnyKeyDown() const;
    bool Mouse(int b) const { return b >= 0 && b < kMouseButtons && mouse_[b].held; }
    bool MouseDown(int b) const { return b >= 0 && b < kMouseButtons && mouse_[b].down; }
    bool MouseUp(int b) const { return b >= 0 && b < kMouseButtons && mouse_[b].up; }
    Vector2 mousePosition() const { return mousePos_; }
    Vector2 wheel() const { return wheelFrame_; }
    const std::vector<Touch>& touches() const { return touchList_; }

private:
    static constexpr int kMouseButtons = 5;
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    static constexpr size_t kPadButtons = static_cast<size_t>(GamepadButton::Count);
    static constexpr size_t kPadAxes = static_cast<size_t>(GamepadAxis::Count);
    struct Edge {
        bool held = false, down = false, up = false;
    };
    struct RawTouch {
        Vector2 position{0}, lastFrame{0};
        bool began = false, ended = false;
    };
    static size_t Index(KeyCode k) { return static_cast<size_t>(k) < kKeys ? static_cast<size_t>(k) : 0; }
    static void Settle(Edge& edge, bool heldNow, bool pressed);
    template <class Name>
    static void Gate(const Name& name, bool closed, std::set<Name>& heldThrough, bool& held, bool& pressed);
    const Edge& Find(const std::string& n) const;
    void Apply(const PlatformEvent& e);
    void ReleaseAll();
    bool PadButtonHeld(GamepadButton b) const;
    bool MouseLookOpen() const;
    bool TriggerHeld(GamepadAxis a) const { return padAxes_[static_cast<size_t>(a)] > 0.5f; }
    void SettleKeys();
    void SettleButtons();
    void SettleAxes();
    void SettleTouches();

    Bindings bindings_;
    InputGates gates_;
    // Names whose press began while closed: ignored until every source lets go.
    std::set<std::string> heldThroughGate_;
    std::set<KeyCode> keysHeldThroughGate_;

    // Raw desktop state, kept across frames.
    std::array<bool, kKeys> rawKeys_{};
    std::array<bool, kMouseButtons> rawMouse_{};
    std::array<bool, kMouseButtons> mouseOnUi_{};  // that press went to a widget
    std::array<bool, kPadButtons> rawPad_{};
    std::array<float, kPadAxes> padAxes_{};
    Vector2 mousePos_{0};
    std::map<int, RawTouch> rawTouches_;

    // Gathered since the last frame's state was fixed.
    std::array<bool, kKeys> keyPressed_{};
    std::array<bool, kMouseButtons> mousePressed_{};
    std::array<bool, kPadButtons> padPressed_{};
    std::array<bool, 2> triggerPressed_{};  // left, right trigger went past half way
    Vector2 mouseDelta_{0}, wheelAccum_{0}, rawWheelAccum_{0};
    std::map<std::string, float> axisDeltas_;
    std::set<std::string> virtualPressed_;
    std::set<KeyCode> virtualKeyPressed_;
    std::vector<PlatformEvent> queuedTouches_;

    std::map<std::string, std::set<int>> virtualButtons_;
    std::map<KeyCode, std::set<int>> virtualKeys_;
    std::map<std::string, std::map<int, float>> virtualAxes_;

    // This frame's state.
    std::array<Edge, kKeys> keys_{};
    // Keys held, pressed or with an edge still settling: with the keys some table names, the
    // only ones worth working out each frame.
    std::bitset<kKeys> keysLive_;
    std::array<Edge, kMouseButtons> mouse_{};
    std::map<std::string, Edge> buttons_;
    std::map<std::string, float> axes_;
    Vector2 wheelFrame_{0};
    std::vector<Touch> touchList_;
    mutable std::set<std::string> unknownLogged_;
    std::vector<const std::string*> names_;  // the frame's button or axis names, kept for its capacity
    std::vector<const std::string*> namesScratch_;
};

}  // namespace engine
