/*
 * Helpers that write rifle stats to the screen, play sounds from temporary copies, and reach into
 * a rifle's object tree to turn it, list its part models or frame it with the camera. They keep no
 * state of their own and find objects by child position, name or tag, so the order of children in
 * the scene is part of the contract. Missing children are mostly skipped quietly.
 */
#include "menus/armoury_display.h"

#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shooting/bullet_camera/my_camera_follow.h"
#include "shooting/aim/rotate_object.h"

#include <deque>

namespace game::armoury {

namespace {

// The delay PlayCopy gives Destroy, so it limits how long a copied sound can be heard.
constexpr float kSoundLife = 2.0f;

engine::GameObject* Child(const engine::GameObject& go, int index) {
    engine::Transform* t = go.transform()->GetChild(index);
    return t ? t->gameObject() : nullptr;
}

// The first object below `root` (breadth first) with this name.
engine::GameObject* Descendant(const engine::GameObject& root, const std::string& name) {
    // The queue visits nearer levels first, so of two objects with the same name the shallower
    // wins. The root's own name is not tested.
    std::deque<engine::Transform*> open{root.transform()};
    while (!open.empty()) {
        engine::Transform* t = open.front();
        open.pop_front();
        for (int i = 0; i < t->childCount(); ++i) {
            engine::Transform* c = t->GetChild(i);
            if (c->gameObject()->name() == name) return c->gameObject();
            open.push_back(c);
        }
    }
    return nullptr;
}

}  // namespace

// Bar and label are looked up separately, so a display lacking one still gets the other.
void ShowFigure(const engine::Ref<engine::GameObject>& display, StatFigure figure) {
    engine::GameObject& go = *display;
    if (engine::GameObject* frame = Child(go, 0))
        if (engine::GameObject* bar = Child(*frame, 0))
            if (auto* image = bar->GetComponent<engine::Image>()) image->SetFillAmount(figure.fill);
    if (engine::GameObject* label = Child(go, 1))
        if (auto* text = label->GetComponent<engine::Text>()) text->SetText(figure.text);
}

// The displays must come in the order of kStats: damage, range, max zoom, stability.
void ShowStats(int rifle, const std::array<engine::Ref<engine::GameObject>, 4>& displays) {
    for (size_t s = 0; s < kStats.size(); ++s)
        ShowFigure(displays[s], ShownFigure(rifle, kStats[s]));
}

void PlayCopy(const engine::Ref<engine::GameObject>& sound) {
    engine::GameObject* copy = engine::Instantiate(sound.operator->());
    // The copy is switched on explicitly because the original may be inactive.
    copy->SetActive(true);
    engine::Destroy(copy, kSoundLife);
}

engine::GameObject* Turntable(const engine::GameObject& rifle) {
    return Child(rifle, 0);
}

void SetTurntable(const engine::GameObject& rifle, bool spin, bool collider) {
    engine::GameObject* model = Turntable(rifle);
    if (!model) return;
    if (auto* turntable = model->GetComponent<rotate_object>()) turntable->SetEnabled(spin);
    if (auto* box = model->GetComponent<engine::BoxCollider>()) box->SetEnabled(collider);
}

// Walks from the rifle to its first child, to that one's first child, then searches below it for
// the part's name. Entry i is the node's child i, so the scene order must match the levels. A
// break anywhere in the path gives an empty list.
std::vector<engine::Ref<engine::GameObject>> PartModels(const engine::GameObject& rifle,
                                                        Part part) {
    std::vector<engine::Ref<engine::GameObject>> models;
    engine::GameObject* model = Turntable(rifle);
    engine::GameObject* mount = model ? Child(*model, 0) : nullptr;
    engine::GameObject* node = mount ? Descendant(*mount, Info(part).name) : nullptr;
    if (!node) return models;
    for (int i = 0; i < node->transform()->childCount(); ++i) models.emplace_back(Child(*node, i));
    return models;
}

void PlaceAt(engine::GameObject& moved, engine::Transform& spot) {
    auto* rect = moved.GetComponent<engine::RectTransform>();
    auto* target = spot.gameObject()->GetComponent<engine::RectTransform>();
    // Anchored positions compare only under the same parent; if either object has no
    // RectTransform, the world position is used.
    if (rect && target)
        rect->anchoredPosition = target->anchoredPosition;
    else
        moved.transform()->SetPosition(spot.position());
}

void Frame(const engine::Ref<engine::GameObject>& camera, const char* tag, engine::Vector3 offset) {
    auto* follow = camera->GetComponent<MyCameraFollow>();
    if (!follow) throw engine::MissingReference(camera->Describe() + " has no follow camera");
    // Without a tagged object the camera keeps its former target but still takes the new offset.
    if (engine::GameObject* target = engine::GameObject::FindWithTag(tag))
        follow->target = target->transform();
    follow->offset = offset;
}

}  // namespace game::armoury
