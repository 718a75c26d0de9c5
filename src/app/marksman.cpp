#include "app/marksman.h"

#include "app/script.h"
#include "core/scene_names.h"
#include "core/tags.h"
#include "core/touch_controls.h"
#include "engine/input/input_system.h"
#include "engine/platform/log.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/statics.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "mission/enemy_counter.h"
#include "shooting/damage/damage_manager.h"
#include "shooting/rifle/gun.h"

#include <sstream>

namespace app {

namespace {

constexpr const char* kPlayMethod = "briefing_panel_off";
constexpr int kMostShots = 12;
constexpr double kSettleSeconds = 30;

std::string PathOf(const engine::GameObject& go) {
    std::string path = go.name();
    for (engine::Transform* t = go.transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

std::string Quoted(const std::string& word) { return "\"" + word + "\""; }

// The active, interactable button whose click closes the briefing.
engine::GameObject* PlayButton(engine::Engine& engine) {
    for (engine::Scene* scene : engine.loadedScenes())
        for (engine::GameObject* root : scene->roots())
            for (engine::Button* b : root->GetComponentsInChildren<engine::Button>())
                for (const engine::UiBinding& binding : b->onClick.bindings)
                    if (binding.method == kPlayMethod && b->interactable) return b->gameObject();
    return nullptr;
}

bool Alive(engine::GameObject& person) {
    const auto* holder = person.GetComponent<game::DamageManager>();
    return holder && holder->hp > 0;
}

// The next person to shoot: any armed enemy still standing before the mission's target, whose
// hit ends the shooting.
engine::GameObject* NextTarget() {
    for (const char* tag : {game::tags::kCriminal, game::tags::kFloor})
        for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag))
            if (Alive(*go)) return go;
    return nullptr;
}

class Session {
public:
    Session(engine::Engine& engine, std::function<bool()> runFrame) : engine_(engine), runFrame_(std::move(runFrame)) {}

    void Do(const std::string& line) {
        ScriptPlayer(engine_, ParseScriptText(line + "\n", "autoplay"), runFrame_).Play();
    }
    double Now() const { return engine_.time().unscaledTime; }

private:
    engine::Engine& engine_;
    std::function<bool()> runFrame_;
};

// Pushes the zoom slider up a step at a time, as a thumb does; the rifle counts the first step as
// zooming in.
void ZoomIn(Session& session) {
    engine::GameObject* zoom = engine::GameObject::Find(game::names::kSlider);
    auto* slider = zoom ? zoom->GetComponent<engine::Slider>() : nullptr;
    if (!slider) return;
    const int top = static_cast<int>(slider->maxValue());
    for (int step = 1; step <= top; ++step) {
        session.Do("slider " + Quoted(PathOf(*zoom)) + " " + std::to_string(step));
        session.Do("wait 0.2");
    }
    engine::LogInfo("autoplay: zoomed to {}", top);
}

bool MissionOver() {
    const game::EnemyCounter* counter = game::EnemyCounter::instance.Get();
    return counter && counter->TotalEnemies <= 0;
}

// Runs frames until `ready` holds, as a player waits for a control to appear.
void WaitFor(Session& session, const char* what, const std::function<bool()>& ready, double seconds = 10) {
    const double from = session.Now();
    if (ready()) return;
    while (!ready()) {
        if (session.Now() > from + seconds)
            throw ScriptError{"autoplay: expected " + std::string(what) + " within " + std::to_string(static_cast<int>(seconds)) +
                                  " s, found it out of reach",
                              3};
        session.Do("frames 1");
    }
    engine::LogInfo("autoplay: waited {:.2f} s for {}", session.Now() - from, what);
}

// A control counts only while a thumb could use it: shown, taking presses, not covered (and for
// the look pad, unlocked). The briefing hands them over at once to a returning player; a new
// player's coach shows them one at a time.
bool ZoomSliderReachable() {
    engine::GameObject* zoom = engine::GameObject::Find(game::names::kSlider);
    auto* slider = zoom ? zoom->GetComponent<engine::Slider>() : nullptr;
    return slider && engine::EventSystem::Current().Reaches(*slider);
}

bool LookPadOpen() {
    const engine::InputSystem& input = engine::InputSystem::Current();
    return input.AxisOpen(game::controls::kMouseX) && input.AxisOpen(game::controls::kMouseY);
}

// The fire button comes and goes (zoomed only, the coach's last step, the reload pause, the dead
// time after a shot).
bool FireButtonOpen() { return engine::InputSystem::Current().ButtonOpen(game::controls::kFire1); }

}  // namespace

void PlayAsMarksman(engine::Engine& engine, std::function<bool()> runFrame, double maxSeconds) {
    Session session(engine, runFrame);
    session.Do("until scene " + Quoted(game::names::kMyLevelsScene) + " 10");
    // The briefing opens once the level is set up; its button appears with it.
    const double openBy = session.Now() + 10;
    engine::GameObject* play = nullptr;
    while (!(play = PlayButton(engine)) && session.Now() < openBy) session.Do("frames 1");
    if (!play) throw ScriptError{"autoplay: expected a play button on the briefing, found none", 3};
    session.Do("wait 1");
    session.Do("click " + Quoted(PathOf(*play)));
    engine::LogInfo("autoplay: closed the briefing");

    session.Do("wait 0.5");
    WaitFor(session, "the zoom slider", ZoomSliderReachable);
    // Find the target with the open view first where the look is free: zoomed in, it turns slowly.
    if (engine::GameObject* first = NextTarget(); first && LookPadOpen()) {
        session.Do("aim " + Quoted(PathOf(*first)) + " head 20");
        engine::LogInfo("autoplay: found {}", first->name());
    }
    ZoomIn(session);
    WaitFor(session, "the look pad", LookPadOpen);

    const double giveUp = session.Now() + maxSeconds;
    for (int shot = 1; shot <= kMostShots && !MissionOver(); ++shot) {
        if (session.Now() > giveUp) break;
        engine::GameObject* target = NextTarget();
        if (!target) break;
        const std::string path = PathOf(*target);
        session.Do("until field static Gun Active == true 20");
        session.Do("aim " + Quoted(path) + " head 20");
        WaitFor(session, "the fire button", FireButtonOpen);
        // The sway may have moved the view off while the button came.
        session.Do("aim " + Quoted(path) + " head 20");
        session.Do("press " + Quoted(game::controls::kFire1));
        engine::LogInfo("autoplay: shot {} at {}'s head", shot, target->name());
        // The bolt cycles, or the bullet camera rides the round in; either way wait it out. After
        // a decisive hit the bullet camera stays on, so the mission's end also ends the wait.
        session.Do("wait 1.5");
        // Every shot is meant to hit: a miss startles the mission and says the aim was off.
        if (game::Gun::Var1 == 0 && game::Gun::dummyVar == 0) engine::LogWarn("autoplay: shot {} missed", shot);
        const double settleBy = session.Now() + kSettleSeconds;
        while (game::Gun::dummyVar != 0 && !MissionOver()) {
            if (session.Now() > settleBy)
                throw ScriptError{"autoplay: expected the bullet camera to let go or the mission to end within 30 s", 3};
            session.Do("frames 1");
        }
    }
    if (!MissionOver()) throw ScriptError{"autoplay: expected the mission's targets down, found some standing", 3};
    session.Do("wait 3");
    engine::LogInfo("autoplay: mission complete");
}

}  // namespace app
