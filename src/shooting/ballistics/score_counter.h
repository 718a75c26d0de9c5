#pragma once
// The score display: kills credited with their points and shot distance, shown in a text.
#include "engine/runtime/component.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

class ScoreCounter : public engine::Behaviour {
    ENGINE_COMPONENT(ScoreCounter, engine::Behaviour)
  public:
    int score = 0;
    int kills = 0;
    float lastDistance = 0;
    float longestDistance = 0;
    engine::Ref<engine::Text> text;  // shows the figures; optional

    void AddScore(int points, float distance);
    void ResetScore();
    // "Score 50  Kills 2  Distance 123 m  Longest 140 m"
    std::string Summary() const;

    // The first active, enabled counter of the loaded scenes, or null.
    static ScoreCounter* FindInScene();

    void Start() override;

    static void Reflect(engine::TypeBuilder<ScoreCounter>& t) {
        t.Field("score", &ScoreCounter::score)
            .Field("kills", &ScoreCounter::kills)
            .Field("lastDistance", &ScoreCounter::lastDistance)
            .Field("longestDistance", &ScoreCounter::longestDistance)
            .Field("text", &ScoreCounter::text)
            .Method("ResetScore", &ScoreCounter::ResetScore);
    }

  private:
    void Show();
};

}  // namespace game
