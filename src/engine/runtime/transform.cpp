/*
 * Keeps a tree of poses in which setters write local values and world values are worked out on
 * demand. A write goes down the tree through MarkStale, and a read goes up through Refresh, which
 * brings the ancestors up to date first. World-space setters convert their input into the parent's
 * space and then store it as a local value. Reparenting also moves ownership of the game object,
 * since children_ holds plain pointers, and so it has to detach, attach and restore the pose in
 * that order.
 */
#include "engine/runtime/transform.h"

#include "engine/runtime/game_object.h"
#include "engine/runtime/scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(Transform)

void Transform::MarkStale() {
    // A clean node has clean ancestors, so a stale node's subtree is already stale.
    if (stale_) return;
    // Several writes with no read between them raise version_ once, because the later ones return
    // early above.
    stale_ = true;
    ++version_;
    for (Transform* c : children_) c->MarkStale();
}

// Recurses up to the nearest fresh ancestor, then computes downwards as the calls return. Siblings
// that nobody reads stay stale. The cached fields are mutable so that const getters can do this.
void Transform::Refresh() const {
    if (!stale_) return;
    if (parent_) {
        parent_->Refresh();
        worldScale_ = parent_->worldScale_ * localScale_;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // The parent's scale applies first, then its rotation, then its position. With an
        // unrotated parent at x = 10 and scale 2, a local x of 2 lands at 10 + 2 * 2 = 14.
        worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * (parent_->worldScale_ * localPosition_);
    } else {
        worldScale_ = localScale_;
        worldRotation_ = localRotation_;
        worldPosition_ = localPosition_;
    }
    stale_ = false;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkStale();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Normalizing here keeps repeated Rotate calls from drifting away from unit length.
    localRotation_ = glm::normalize(q);
    MarkStale();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkStale();
}

Vector3 Transform::position() const {
    Refresh();
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    Refresh();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    Refresh();
    return worldScale_;
}

namespace {
// An axis with zero scale gives 0 instead of infinity or NaN, so a flattened parent cannot put
// non-finite values into a local pose.
Vector3 SafeDivide(Vector3 v, Vector3 s) {
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
}  // namespace

// Runs Refresh's position formula backwards: subtract the parent's position, undo its rotation,
// divide by its scale. For a parent at x = 10 with scale 2, a world x of 14 is stored as local 2.
void Transform::SetPosition(Vector3 p) {
    if (parent_) {
        // The lines below read the parent's cached fields directly, so they must be fresh first.
        parent_->Refresh();
        localPosition_ = SafeDivide(Quat::Inverse(parent_->worldRotation_) * (p - parent_->worldPosition_),
                                    parent_->worldScale_);
    } else {
        localPosition_ = p;
    }
    MarkStale();
}

void Transform::SetRotation(Quaternion q) {
    localRotation_ = glm::normalize(parent_ ? Quat::Inverse(parent_->rotation()) * q : q);
    MarkStale();
}

// The two calls do not affect each other, since both convert through the parent's pose and not
// this node's own.
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Matrix4 Transform::localToWorldMatrix() const {
    Refresh();
    // Translation, rotation and scale multiply in this order so that the matrix agrees with
    // TransformPoint.
    Matrix4 m = glm::translate(Matrix4(1), worldPosition_) * glm::mat4_cast(worldRotation_);
    return glm::scale(m, worldScale_);
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(Vector3 p) const {
    Refresh();
    return worldPosition_ + worldRotation_ * (worldScale_ * p);
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Refresh();
    return SafeDivide(Quat::Inverse(worldRotation_) * (p - worldPosition_), worldScale_);
}

// Self follows this node's rotation but not its scale, so a delta of length 1 moves one world unit
// at any scale.
void Transform::Translate(Vector3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion q = Quat::Euler(euler);
    // Multiplying on the right turns about the node's own axes; on the left, as in the World case,
    // about the world's axes.
    if (space == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    if (space == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

// Swings the offset from the point and turns the node by the same amount, so it keeps the same
// side towards the point. Half a turn about y moves an offset of (1, 0, 0) to (-1, 0, 0).
void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 dir = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left as it
    // was.
    if (Vec3::SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* siblings = nullptr;
    // Declared outside the branch because siblings may point to it until the search is done.
    std::vector<Transform*> roots;
    if (parent_) {
        siblings = &parent_->children_;
    } else if (Scene* s = gameObject()->scene()) {
        for (GameObject* r : s->roots()) roots.push_back(r->transform());
        siblings = &roots;
    }
    if (!siblings) return 0;
    auto it = std::find(siblings->begin(), siblings->end(), this);
    return it == siblings->end() ? 0 : static_cast<int>(it - siblings->begin());
}

// Only reorders the parent's list; no pose depends on the order, so nothing is marked stale. Roots
// are left alone.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    // The limit is the size after removal. With three children, SetAsLastSibling passes 3, which
    // becomes 2, the end of the remaining two.
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

// A node counts as a child of itself; SetParent relies on this to refuse a node as its own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// At each level the first child with the name is taken, with no backtracking: if two children are
// called "A" and only the second has a "B", "A/B" gives null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

std::string Transform::Path() const {
    std::string p = gameObject()->name();
    for (const Transform* t = parent_; t; t = t->parent_) p = t->gameObject()->name() + "/" + p;
    return p;
}

// Does not remove the node from an earlier parent, so callers detach it first. An index that is
// negative or past the end appends.
void Transform::AttachTo(Transform* parent, int index) {
    parent_ = parent;
    auto& c = parent->children_;
    if (index < 0 || index > static_cast<int>(c.size())) c.push_back(this);
    else c.insert(c.begin() + index, this);
    stale_ = false;  // force the subtree to be marked
    MarkStale();
}

GameObject* Transform::AdoptDetached(std::unique_ptr<GameObject> child) {
    // From here the tree owns the object, and the returned pointer is only for use.
    GameObject* raw = child.release();
    raw->transform()->AttachTo(this, -1);
    raw->SetSceneRecursive(gameObject()->scene());
    return raw;
}

// Leaves the game object without an owner; SetParent takes it over straight after.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    parent_ = nullptr;
    // Clearing the flag first makes version_ move even if the node was already stale.
    stale_ = false;
    MarkStale();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Attaching below itself or a descendant would close a loop, and the walks up parent_ would
    // never end.
    if (parent == parent_ || (parent && parent->IsChildOf(this))) return;
    GameObject* go = gameObject();
    // The world pose has to be read while the old parent is still attached, as it is derived from
    // it.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    // Ownership follows the tree: a root belongs to its scene, a child to its parent.
    std::unique_ptr<GameObject> owned;
    if (parent_) {
        DetachFromParent();
        owned.reset(go);
    } else if (Scene* s = go->scene()) {
        owned = s->RemoveRoot(go);
    }
    if (parent) {
        AttachTo(parent, -1);
        owned.release();
        go->SetSceneRecursive(parent->gameObject()->scene());
    } else if (Scene* s = go->scene()) {
        s->InsertRoot(owned.release(), -1);
    } else {
        owned.release();  // a detached tree stays with whoever holds it
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Scales multiply per axis, so a world scale of 6 under a parent of scale 2 needs a local
        // 3.
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1);
        SetLocalScale(SafeDivide(worldScale, parentScale));
    }
    // Comes last, once the node has its new place in the tree.
    go->RefreshHierarchyActive();
}

void Transform::DetachChildren() {
    // SetParent erases from children_, which would break a loop running over it directly.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr);
}

}  // namespace engine
