#pragma once
// The typewriter of the mission descriptions: the text comes out one character per step, and a
// colour section ("<color=#RRGGBB>…</color>") one coloured character per step, so that its tags
// never show as text.
#include "engine/runtime/coroutine.h"
#include "engine/runtime/object.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace game {

// What each step appends to the text (an empty piece for a "<" that opens no colour section).
std::vector<std::string> TypewriterPieces(const std::string& text);

// Takes the whole text from `area`, clears it and types it back, waiting `stepSeconds` (scaled
// time) after every step.
engine::Coroutine TypeOut(engine::Ref<engine::Text> area, float stepSeconds);

}  // namespace game
