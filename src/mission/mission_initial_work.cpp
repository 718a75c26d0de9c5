/*
 * Switches a level's props, people and wheel spinners off and on again, and drives the target
 * indicators over its people. disableNewObjects and enableNewObjects walk the same lists in mirror
 * image, so what one stops the other restarts. The methods that show markers first let
 * FillIndicators rewrite the indicator list from humans; that list must already have its size,
 * since filling replaces entries and adds none.
 */
#include "mission/mission_initial_work.h"

#include "core/scene_names.h"
#include "core/stored_keys.h"
#include "engine/anim/animator.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/by_name.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/find_object.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/statics.h"
#include "engine/ui/target_indicator.h"

namespace game {

ENGINE_REGISTER_COMPONENT(mission_initial_work)
engine::Ref<mission_initial_work> mission_initial_work::instance;
ENGINE_STATIC_FIELD(mission_initial_work, instance);

namespace {

// Layout 16 keeps its car's wheels turning; they stop with the rest of the level.
constexpr int kTurningWheelsLayout = 16;
// The wheel spinner of the scene utilities, reached by its registered name.
constexpr const char* kWheelSpinnerType = "RotateTyre";

// Matching by registered name spares this code the spinner's own type. A match that is not a
// Behaviour is passed over, because SetEnabled is reached through that base.
void SetWheelSpinner(const engine::Ref<engine::GameObject>& wheel, bool on) {
    for (engine::Component* c : wheel->Components()) {
        if (!engine::by_name::IsOfType(*c, kWheelSpinnerType)) continue;
        if (auto* b = dynamic_cast<engine::Behaviour*>(c)) b->SetEnabled(on);
    }
}

// Throws at the first person without an Animator, which leaves those earlier in the list already
// switched and the later ones untouched.
void SetHumansAnimating(const std::vector<engine::Ref<engine::GameObject>>& humans, bool on) {
    for (const auto& human : humans) {
        engine::Animator* animator = human->GetComponent<engine::Animator>();
        if (!animator)
            throw engine::MissingReference("'" + human->name() + "' has no animation controller");
        animator->SetEnabled(on);
    }
}

// The scene's on-screen indicator layer, active or not.
engine::TargetIndicatorOverlay* FindOverlay() {
    return engine::FindObjectOfType<engine::TargetIndicatorOverlay>(true);
}

}  // namespace

void mission_initial_work::Start() {
    instance = this;
}

void mission_initial_work::disableNewObjects() {
    for (const auto& prop : objects_of_levels) prop->SetActive(false);
    SetHumansAnimating(humans, false);
    // The two wheel references are read on this layout alone, so other levels may leave them
    // unset.
    if (engine::Prefs::GetInt(keys::level_num1) == kTurningWheelsLayout) {
        SetWheelSpinner(tyrelvl17_1, false);
        SetWheelSpinner(tyrelvl17_2, false);
    }
}

void mission_initial_work::enableNewObjects() {
    for (const auto& prop : objects_of_levels) prop->SetActive(true);
    SetHumansAnimating(humans, true);
    if (engine::Prefs::GetInt(keys::level_num1) == kTurningWheelsLayout) {
        SetWheelSpinner(tyrelvl17_1, true);
        SetWheelSpinner(tyrelvl17_2, true);
    }
}

void mission_initial_work::FillIndicators() {
    // The size of indicator sets the count, not humans: with 2 slots and 3 people the third gets
    // no marker, while 3 slots and 2 people throw at k = 2, after slots 0 and 1 were filled.
    for (size_t k = 0; k < indicator.size(); ++k) {
        if (k >= humans.size()) {
            throw engine::MissingReference("mission_initial_work on '" + name() + "': indicator " +
                                           std::to_string(k) + " has no person in humans");
        }
        engine::Transform* marker = humans[k]->transform()->GetChild(names::kTargetIndicatorChild);
        if (!marker) {
            throw engine::MissingReference("'" + humans[k]->name() +
                                           "' has no child to carry its target indicator");
        }
        indicator[k] = marker->gameObject();
    }
    level_ON = engine::Prefs::GetInt(keys::level_num1);
}

void mission_initial_work::indicator_work_fun() {
    if (!indicator_bool) return;
    FillIndicators();
    const bool tutorialForNewPlayer = engine::Prefs::GetInt(keys::level_num1) == 0 &&
                                      engine::Prefs::GetInt(keys::Tutorial_lvl1) == 0;
    // On the first layout with the tutorial value still 0, the markers are not shown here;
    // turn_on_indicator_for_tutorialvl1 can show them later. The overlay below starts tracking
    // them in both cases.
    if (!tutorialForNewPlayer) {
        for (const auto& marker : indicator) marker->SetActive(true);
    }
    if (engine::TargetIndicatorOverlay* overlay = FindOverlay()) {
        std::vector<engine::GameObject*> tracked;
        for (const auto& marker : indicator) tracked.push_back(marker.Get());
        overlay->StartTrackingObjects(tracked);
    }
}

void mission_initial_work::turn_on_indicator_for_tutorialvl1() {
    // Unlike indicator_work_fun, this neither checks indicator_bool nor starts the overlay.
    FillIndicators();
    for (const auto& marker : indicator) marker->SetActive(true);
}

void mission_initial_work::turn_off_indicator_for_alllevels() {
    if (!indicator_bool) return;
    // Ends the overlay's tracking only; the marker objects keep their active state.
    if (engine::TargetIndicatorOverlay* overlay = FindOverlay()) overlay->StopTracking();
}

}  // namespace game
