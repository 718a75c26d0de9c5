/*
 * Keeps the running score figures and rewrites the text whenever AddScore or ResetScore changes
 * them. FindInScene lets a caller reach a counter without holding a reference to it.
 */
#include "shooting/ballistics/score_counter.h"

#include "engine/runtime/engine.h"
#include "engine/runtime/scene.h"
#include "engine/ui/text.h"

#include <algorithm>

namespace game {

ENGINE_REGISTER_COMPONENT(ScoreCounter)

void ScoreCounter::Start() {
    Show();
}

// Each call counts as one kill, whatever the points. After shots of 120 and then 90, lastDistance
// is 90 and longestDistance stays 120.
void ScoreCounter::AddScore(int points, float distance) {
    score += points;
    kills += 1;
    lastDistance = distance;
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
           engine::FormatFixed(lastDistance, 0) + " m  Longest " + engine::FormatFixed(longestDistance, 0) + " m";
}

void ScoreCounter::Show() {
    if (engine::Text* t = text.Get()) t->SetText(Summary());
}

// Gives null when no engine is running; with several enabled counters, the order of scenes and
// roots decides which one is found.
ScoreCounter* ScoreCounter::FindInScene() {
    engine::Engine* running = engine::Engine::CurrentOrNull();
    if (!running) return nullptr;
    for (engine::Scene* scene : running->loadedScenes())
        for (engine::GameObject* root : scene->roots())
            for (ScoreCounter* c : root->GetComponentsInChildren<ScoreCounter>())
                if (c->enabled()) return c;
    return nullptr;
}

}  // namespace game
