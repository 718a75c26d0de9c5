/*
 * Turns the held Escape key into alternating pause and resume calls on the GameStat of the same
 * object.
 */
#include "mission/escape_button_game_play.h"

#include "engine/input/input.h"
#include "mission/game_stat.h"

namespace game {

ENGINE_REGISTER_COMPONENT(EscapeButtonGamePlay)

namespace {
constexpr float kEscapeRepeatDelay = 0.1f;
}

void EscapeButtonGamePlay::Start() {
    PauseFlag = true;
    flag = true;
}

void EscapeButtonGamePlay::Update() {
    if (!engine::Input::GetKey(engine::KeyCode::Escape) || !flag) return;
    GameStat* stat = gameObject()->GetComponent<GameStat>();
    if (!stat) throw engine::MissingReference(gameObject()->Describe() + " has no GameStat");
    if (PauseFlag)
        stat->PauseFun();
    else
        stat->ResumeFun();
    PauseFlag = !PauseFlag;
    // Blocks the key until SetFlag runs; otherwise a held key would toggle the panel on every
    // frame.
    flag = false;
    Invoke("SetFlag", kEscapeRepeatDelay);
}

}  // namespace game
