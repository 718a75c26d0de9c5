/*
 * Gives game code a static view of the input state by forwarding each call to the current
 * InputSystem. It stores nothing itself; the few calls with work of their own only reshape the
 * result.
 */
#include "engine/input/input.h"

#include "engine/input/input_system.h"

namespace engine {

namespace {
// Looked up on each call and not cached, so a change of the current system takes effect at once.
InputSystem& S() { return InputSystem::Current(); }
}  // namespace

bool Input::GetButton(const std::string& name) { return S().Button(name); }
bool Input::GetButtonDown(const std::string& name) { return S().ButtonDown(name); }
bool Input::GetButtonUp(const std::string& name) { return S().ButtonUp(name); }
float Input::GetAxis(const std::string& name) { return S().Axis(name); }
bool Input::GetKey(KeyCode key) { return S().Key(key); }
bool Input::GetKeyDown(KeyCode key) { return S().KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return S().KeyUp(key); }
bool Input::anyKey() { return S().AnyKey(); }
bool Input::anyKeyDown() { return S().AnyKeyDown(); }
bool Input::GetMouseButton(int button) { return S().Mouse(button); }
bool Input::GetMouseButtonDown(int button) { return S().MouseDown(button); }
bool Input::GetMouseButtonUp(int button) { return S().MouseUp(button); }
Vector3 Input::mousePosition() {
    const Vector2 p = S().mousePosition();
    return {p.x, p.y, 0};
}
Vector2 Input::mouseScrollDelta() { return S().wheel(); }
int Input::touchCount() { return static_cast<int>(S().touches().size()); }
Touch Input::GetTouch(int index) {
    const auto& t = S().touches();
    // An index outside 0 to touchCount() - 1 gives a default Touch, whose phase is Began, so
    // callers should check the count first.
    return index >= 0 && static_cast<size_t>(index) < t.size() ? t[static_cast<size_t>(index)] : Touch{};
}

}  // namespace engine
