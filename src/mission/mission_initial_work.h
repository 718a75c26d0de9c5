#pragma once
// On every level template: the props hidden and the characters whose animation stops while the
// briefing is read, and the target indicators shown when play starts.
#include "engine/runtime/component.h"

#include <vector>

namespace game {

class mission_initial_work : public engine::Behaviour {
    ENGINE_COMPONENT(mission_initial_work, engine::Behaviour)
  public:
    // The level object's instance, set on its first frame.
    static engine::Ref<mission_initial_work> instance;

    std::vector<engine::Ref<engine::GameObject>> objects_of_levels;
    std::vector<engine::Ref<engine::GameObject>> humans;  // child 0 of each is its indicator
    engine::Ref<engine::GameObject> tyrelvl17_1;          // wheel spinners of layout 16
    engine::Ref<engine::GameObject> tyrelvl17_2;
    bool indicator_bool = false;
    std::vector<engine::Ref<engine::GameObject>> indicator;
    int level_ON = 0;

    void Start() override;

    void disableNewObjects();
    void enableNewObjects();
    void indicator_work_fun();
    void turn_on_indicator_for_tutorialvl1();
    void turn_off_indicator_for_alllevels();

    static void Reflect(engine::TypeBuilder<mission_initial_work>& t) {
        t.Field("objects_of_levels", &mission_initial_work::objects_of_levels)
            .Field("humans", &mission_initial_work::humans)
            .Field("tyrelvl17_1", &mission_initial_work::tyrelvl17_1)
            .Field("tyrelvl17_2", &mission_initial_work::tyrelvl17_2)
            .Field("indicator_bool", &mission_initial_work::indicator_bool)
            .Field("indicator", &mission_initial_work::indicator)
            .Field("level_ON", &mission_initial_work::level_ON)
            .Method("disableNewObjects", &mission_initial_work::disableNewObjects)
            .Method("enableNewObjects", &mission_initial_work::enableNewObjects)
            .Method("indicator_work_fun", &mission_initial_work::indicator_work_fun)
            .Method("turn_on_indicator_for_tutorialvl1",
                    &mission_initial_work::turn_on_indicator_for_tutorialvl1)
            .Method("turn_off_indicator_for_alllevels",
                    &mission_initial_work::turn_off_indicator_for_alllevels);
    }

  private:
    void FillIndicators();
};

}  // namespace game
