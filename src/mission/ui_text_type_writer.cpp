/*
 * The text must be copied into story before SetText blanks the component.
 */
#include "mission/ui_text_type_writer.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UITextTypeWriter)

void UITextTypeWriter::Awake() {
    if (!txt) txt = GetComponent<engine::Text>();
    story = txt->text;
    txt->SetText("");
}

}  // namespace game
