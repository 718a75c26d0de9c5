#pragma once
// A walker on the navmesh, steered by the crowd. The engine owns arrival: an agent with a
// destination ends exactly there (or within stoppingDistance of it, when that is larger) and
// comes to rest. A destination off the mesh is replaced by the nearest point on it.
//   - isStopped keeps the destination and slows the agent to rest at its acceleration; clearing
//     it walks on. Speed changes ramp the same way.
//   - Disabling the agent takes it off the crowd where it stands; it keeps its destination and
//     walks on toward it when enabled again. A destination set while disabled is kept too.
//   - Moving the transform by hand puts the agent there (as Warp does).
// Units: metres, seconds, degrees.
#include "engine/runtime/component.h"

namespace engine {

class Navigation;

class NavMeshAgent : public Behaviour {
    ENGINE_COMPONENT(NavMeshAgent, Behaviour)
  public:
    float speed = 3.5f;
    float angularSpeed = 120;  // degrees per second, when updateRotation
    float acceleration = 8;
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    float baseOffset = 0;  // height of the transform above the mesh
    bool updateRotation = true;

    ~NavMeshAgent() override;

    bool SetDestination(Vector3 target);
    Vector3 destination() const { return hasDestination_ ? destination_ : transform()->position(); }
    bool hasPath() const { return hasDestination_ && !arrived_; }
    void ResetPath();

    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped);
    void Stop() { SetIsStopped(true); }
    void Resume() { SetIsStopped(false); }

    Vector3 velocity() const { return velocity_; }
    // Along the path to the destination; 0 once arrived or without a destination.
    float remainingDistance() const { return remainingDistance_; }
    // Placed on a built navmesh (false before the first build or far from any walkable floor).
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    // Moves the agent to the nearest point on the mesh; false when there is none.
    bool Warp(Vector3 position);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<NavMeshAgent>& t) {
        t.Field("speed", &NavMeshAgent::speed)
            .Field("angularSpeed", &NavMeshAgent::angularSpeed)
            .Field("acceleration", &NavMeshAgent::acceleration)
            .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
            .Field("radius", &NavMeshAgent::radius)
            .Field("height", &NavMeshAgent::height)
            .Field("baseOffset", &NavMeshAgent::baseOffset)
            .Field("updateRotation", &NavMeshAgent::updateRotation)
            .Method("Stop", &NavMeshAgent::Stop)
            .Method("Resume", &NavMeshAgent::Resume)
            .Method("ResetPath", &NavMeshAgent::ResetPath);
    }

  private:
    friend class Navigation;
    bool registered_ = false;
    int crowdIndex_ = -1;
    bool hasDestination_ = false;
    bool destinationDirty_ = false;  // to be sent to the crowd
    bool arrived_ = false;
    bool finalApproach_ = false;  // the engine, not the crowd, walks the last stretch
    bool isStopped_ = false;
    Vector3 destination_{0, 0, 0};  // as asked
    Vector3 target_{0, 0, 0};       // on the mesh
    Vector3 velocity_{0, 0, 0};
    float approachSpeed_ = 0;
    float remainingDistance_ = 0;
    Vector3 writtenPosition_{0, 0, 0};
    bool hasWrittenPosition_ = false;
};

}  // namespace engine
