#pragma once
// A back key that steps back while held, at most once per 0.1 s, off the main page. The menu
// scene does not carry it: there MainMenu's own back key gives Escape its one meaning per screen,
// and a second handler would step back twice.
#include "engine/runtime/component.h"

namespace game {

class EscapeButtonWork : public engine::Behaviour {
    ENGINE_COMPONENT(EscapeButtonWork, engine::Behaviour)
  public:
    engine::Ref<engine::GameObject> MainMenuPanel;
    bool flag = false;  // the key may act

    void Start() override { flag = true; }
    void Update() override;
    void MyFun() { flag = true; }

    static void Reflect(engine::TypeBuilder<EscapeButtonWork>& t) {
        t.Field("MainMenuPanel", &EscapeButtonWork::MainMenuPanel)
            .Field("flag", &EscapeButtonWork::flag)
            .Method("MyFun", &EscapeButtonWork::MyFun);
    }
};

}  // namespace game
