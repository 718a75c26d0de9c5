/*
 * Keeps a running score, kill count and hit distances and writes them to a text element. AddScore
 * and ResetScore both end in Show, so the text follows the numbers, and Start shows the initial
 * values.
 */
#include "engine/ballistics/score_counter.h"

#include "engine/runtime/engine.h"
#include "engine/runtime/scene.h"
#include "engine/ui/text.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(ScoreCounter)

void ScoreCounter::Start() {
    Show();
}

void ScoreCounter::AddScore(int points, float distance) {
    score += points;
    kills += 1;
    lastDistance = distance;
    // Hits at 120 and then 80 leave lastDistance at 80 and longestDistance at 120.
    longestDistance = std::max(longestDistance, distance);
    Show();
}

void ScoreCounter::ResetScore() {
    score = 0;
    kills = 0;
    lastDistance = 0;
    longestDistance = 0;
    Show();
}

std::string ScoreCounter::Summary() const {
    return "Score " + std::to_string(score) + "  Kills " + std::to_string(kills) + "  Distance " +
           FormatFixed(lastDistance, 0) + " m  Longest " + FormatFixed(longestDistance, 0) + " m";
}

void ScoreCounter::Show() {
    if (Text* t = text.Get()) t->SetText(Summary());
}

// Returns the first enabled counter in scene and root order, or null without an engine or a match,
// so callers must check.
ScoreCounter* ScoreCounter::FindInScene() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    for (Scene* scene : engine->loadedScenes())
        for (GameObject* root : scene->roots())
            for (ScoreCounter* c : root->GetComponentsInChildren<ScoreCounter>())
                if (c->enabled()) return c;
    return nullptr;
}

}  // namespace engine
