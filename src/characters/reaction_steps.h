#pragma once
// The one interpreter of the reaction steps of mission records: the level reaction script's
// per-mission reactions, the bullet camera's arrival and the rifle's innocent hits all run their
// mission's steps here.
//
// Steps (every field but `when` required; `from`/`to` are child indices, `to` may be "last" or
// "last-N" counted from the end):
//   paths            from, to, active          activate or stop children of "Paths Run"
//   animate          param, from, to, value, enable
//                                              set a bool on people of "Characters" (enabling
//                                              their controllers first when `enable`)
//   animate_object   object, param, value      set a bool on the controller of a named person
//   trigger          param, from, to           fire a trigger on people
//   enable_animators from, to                  enable people's controllers
//   show_child       character | object, child, active
//                                              show or hide a child of a person or a named object
//   set_active       object, active            show or hide a named object
//   enable_audio     object                    enable the audio source of an object, if it exists
//   follower_speed   path, speed               the speed of a path's follower
//   send_message     object, method            call a method by name on an object's components
//   invoke           method, delay             call a method of the runner by name, later
//   call             method                    call a method of the runner by name, now
//   fail             operation                 a failure operation of the outcome ("FailFun2")
//   banner           text                      the warning banner's text, in red  (*)
//   hide_fire_button                           the mission is lost: no more shots (*)
//   open_fire        rifles                    the armed men turn and shoot; "numbered" or a
//                                              list of rifle numbers                (*)
//   stop                                       end the steps here (with a `when`)
// (*) only where the runner has the level reaction script's hooks.
// `when` names a condition on the rifle's shot record: no_shot, shot_classified, target_hit,
// not_target_hit, last_criminal_hit, not_last_criminal_hit, bullet_camera, no_bullet_camera.
#include "mission/mission_record.h"

#include <string>
#include <vector>

namespace engine {
class Behaviour;
class TypeInfo;
}  // namespace engine

namespace game::reaction_steps {

// What only the level reaction script can do.
class Hooks {
  public:
    virtual ~Hooks() = default;
    virtual void Banner(const char* text) = 0;
    virtual void HideFireButton() = 0;
    // `rifles` empty: each armed man's own numbered rifle.
    virtual void OpenFire(const std::vector<int>& rifles) = 0;
};

// Runs `steps` in order on behalf of `runner` (the target of invoke and call).
void Run(engine::Behaviour& runner, const ReactionSteps& steps, Hooks* hooks);

// What a step names in the level, for the validator.
struct StepNeeds {
    enum class Parent { none, characters, paths };
    Parent parent = Parent::none;
    int from = 0;
    int to = 0;          // as written: negative counts from the end (-1 the last)
    int child = -1;      // a child of the person or object, when the step names one
    std::string object;  // an object it names
    bool objectOptional = false;
    std::string method;         // a method of the runner
    std::string outcome;        // a failure operation of the outcome
    std::string messageMethod;  // a method called by message on `object`
};

// The problems of one step, as texts; empty when it is sound. `withHooks` says whether the
// runner is the level reaction script. `runner` is the runner's type, for method names.
std::vector<std::string> Check(const ReactionStep& step, bool withHooks,
                               const engine::TypeInfo& runner, StepNeeds& needs);

}  // namespace game::reaction_steps
