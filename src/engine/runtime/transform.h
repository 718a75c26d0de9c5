#pragma once
// Position, rotation and scale relative to the parent, the ordered children, and the world pose
// derived from them. World values are cached; a change marks the node and its subtree stale.
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
    ENGINE_COMPONENT(Transform, Component)
public:
    Transform() = default;

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotation_); }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    void SetLocalEulerAngles(Vector3 euler) { SetLocalRotation(Quat::Euler(euler)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 euler) { SetRotation(Quat::Euler(euler)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void SetForward(Vector3 f) { SetRotation(Quat::LookRotation(f)); }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quat::Inverse(rotation()) * d; }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 euler, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vec3::up);
    void LookAt(const Transform& target, Vector3 worldUp = Vec3::up) { LookAt(target.position(), worldUp); }

    Transform* parent() const { return parent_; }
    Transform* root() const;
    // Keeps the world pose unless worldPositionStays is false. A null parent makes a root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void DetachChildren();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // null when out of range
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    // Takes a detached tree (from a loader or a copy) as the last child, keeping its local pose.
    GameObject* AdoptDetached(std::unique_ptr<GameObject> child);
    // A path of child names below this one; sees inactive children.
    Transform* Find(const std::string& path) const;
    // Slash-separated names from the root, e.g. "Canvas/Panel/Text".
    std::string Path() const;

    // Moves on whenever the world pose of this node may have changed (for physics and drawing).
    uint64_t version() const { return version_; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    void MarkStale();
    void Refresh() const;
    void AttachTo(Transform* parent, int index);  // no pose change, no activation
    void DetachFromParent();

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable bool stale_ = true;
    mutable Vector3 worldPosition_{0, 0, 0};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 worldScale_{1, 1, 1};
    uint64_t version_ = 0;
};

}  // namespace engine
