/*
 * Polls Escape each frame, lowers flag when it acts and has MyFun raise it 0.1 s later; that timer
 * runs even on the main page, or flag would stay down.
 */
#include "menus/escape_button_work.h"

#include "engine/input/input.h"
#include "engine/runtime/game_object.h"
#include "menus/main_menu.h"

namespace game {

ENGINE_REGISTER_COMPONENT(EscapeButtonWork)

namespace {
constexpr float kRepeatDelay = 0.1f;
}

void EscapeButtonWork::Update() {
    if (!flag || !engine::Input::GetKey(engine::KeyCode::Escape)) return;
    flag = false;
    if (!MainMenuPanel->activeInHierarchy())
        if (auto* menu = GetComponent<MainMenu>()) menu->Back();
    Invoke("MyFun", kRepeatDelay);
}

}  // namespace game
