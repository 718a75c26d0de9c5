#pragma once
// Internal: conversions between engine math and Bullet, and shape building. Include only from
// the module's .cpp files, after Bullet's headers.
#include "engine/physics/collider.h"

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine::physics_detail {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(Vector3 p, Quaternion q) {
    return btTransform(ToBt(q), ToBt(p));
}

// A Bullet shape centred on the origin, in world units.
std::unique_ptr<btCollisionShape> MakeShape(const WorldShape& s);

}  // namespace engine::physics_detail
