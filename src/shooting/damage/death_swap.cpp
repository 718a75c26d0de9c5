/*
 * Holds the stateless steps of a death: take damage, check the index, spawn the body, pose it,
 * credit the score. The holders own `hp` and the once-only flags and pass them in or guard the
 * calls themselves.
 */
#include "shooting/damage/death_swap.h"

#include "shooting/ballistics/score_counter.h"
#include "engine/runtime/engine.h"

namespace game::death {

bool TakeDamage(int& hp, float& distancedamage, int damage, float distance) {
    if (hp < 1) return false;
    distancedamage = distance;
    // No clamp at zero: 30 points less 50 gives -20, and the next hit is refused above, keeping
    // the killing shot's distance.
    hp -= damage;
    return true;
}

bool ValidIndex(const std::vector<engine::PrefabRef>& deadbody, int suffix) {
    return suffix >= 0 && suffix < static_cast<int>(deadbody.size());
}

engine::GameObject* SpawnAt(const engine::PrefabRef& body, const engine::Transform& character) {
    if (!body) return nullptr;
    return engine::Instantiate(body, character.position(), character.rotation());
}

void CopyTransformsRecurse(const engine::Transform* src, engine::GameObject* dst) {
    if (!src || !dst) return;
    engine::Transform* to = dst->transform();
    // Parents go before children, because moving a parent afterwards would shift the children
    // already placed in world space.
    to->SetPositionAndRotation(src->position(), src->rotation());
    for (engine::Transform* child : to->children()) {
        for (engine::Transform* namesake : src->children()) {
            if (namesake->gameObject()->name() == child->gameObject()->name()) {
                CopyTransformsRecurse(namesake, child->gameObject());
                // The first child with the name wins when names repeat.
                break;
            }
        }
    }
}

void CreditScore(int score, int suffix, float distance) {
    game::ScoreCounter* counter = game::ScoreCounter::FindInScene();
    if (!counter) return;
    // A score of 10 becomes 50 with kHeadSuffix.
    counter->AddScore(suffix == kHeadSuffix ? kHeadScoreFactor * score : score, distance);
}

}  // namespace game::death
