#pragma once
// The coach of a new player's first mission: it hides the controls not needed yet, then teaches
// zoom, drag and fire one at a time, each with a pointer and a caption typed out letter by letter,
// and reports every step to analytics. It sits disabled beside the briefing and is enabled when a
// new player closes the briefing (or when the mission intro ends).
#include "engine/runtime/component.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace game {

class TutorialLevel : public engine::Behaviour {
    ENGINE_COMPONENT(TutorialLevel, engine::Behaviour)
  public:
    // The coach of the current scene, set when it first becomes active.
    static engine::Ref<TutorialLevel> instance;

    engine::Ref<engine::GameObject> ObjectOfTutorial;  // the overlay: caption panel and pointers
    engine::Ref<engine::GameObject> RotationObject;    // asks the player to drag the view
    engine::Ref<engine::GameObject> Slider;            // the zoom slider
    engine::Ref<engine::GameObject> StealthButton;
    engine::Ref<engine::GameObject> FireButton;
    engine::Ref<engine::GameObject> Hand;  // points at the zoom slider
    engine::Ref<engine::GameObject> StealthText;
    engine::Ref<engine::GameObject> StealthArrow;
    engine::Ref<engine::GameObject> ZoomImage;  // the scope picture, active while zoomed in
    engine::Ref<engine::GameObject> StealthCircle;
    engine::Ref<engine::GameObject> FireArrow;
    engine::Ref<engine::GameObject> look_touch_pad;

    bool flag = true;       // until the zoom step is done
    bool flag_ray = false;  // while waiting for the crosshair to reach the target
    bool flag2 = false;

    std::vector<engine::Ref<engine::Text>> texts_of_aniamtions;  // captions: 0 zoom, 1 aim, 2 fire
    engine::Ref<engine::Text> text_to_animate;                   // the caption being typed
    float waitseconds = 0.05f;                                   // between typed letters

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void ObjectFalse();
    void SetTutorial();
    void SliderOn();
    void rotation_object_on();
    void rotation_object_off();
    void StealthOn();
    void play_text_anim_fun(int val);
    engine::Coroutine typewriter_Effect_tutorial();

    static void Reflect(engine::TypeBuilder<TutorialLevel>& t);

  private:
    bool coaching_ = false;  // a new player's first mission: the coach is not idle
    bool aiming_ = false;    // the drag step has been shown
    void LockLookPad(bool locked);
};

}  // namespace game
