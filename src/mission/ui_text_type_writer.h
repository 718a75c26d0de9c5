#pragma once
// Keeps the text of its text component (its own unless the scene names one) as the story and
// clears the component when created.
#include "engine/runtime/component.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

class UITextTypeWriter : public engine::Behaviour {
    ENGINE_COMPONENT(UITextTypeWriter, engine::Behaviour)
  public:
    engine::Ref<engine::Text> txt;
    std::string story;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<UITextTypeWriter>& t) {
        t.Field("txt", &UITextTypeWriter::txt).Field("story", &UITextTypeWriter::story);
    }
};

}  // namespace game
