/*
 * Keeps an agent's wishes, its destination and whether it is stopped, in its own fields, and
 * passes a change on to the current Navigation only while the agent is registered there. The
 * fields are set in either case, so a destination given while disabled is sent once the agent is
 * placed on the mesh.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/nav/navigation.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshAgent)

NavMeshAgent::~NavMeshAgent() {
    if (registered_)
        if (Navigation* nav = Navigation::Current()) nav->Remove(this);
}

void NavMeshAgent::OnEnable() {
    if (Navigation* nav = Navigation::Current()) nav->Add(this);
}

void NavMeshAgent::OnDisable() {
    if (registered_)
        if (Navigation* nav = Navigation::Current()) nav->Remove(this);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    // Asking again for the target already being walked to changes nothing, so a caller may repeat
    // it each frame without restarting the path.
    if (hasDestination_ && !arrived_ && glm::distance(target, destination_) < 1e-4f) return true;
    destination_ = target;
    hasDestination_ = true;
    arrived_ = false;
    destinationDirty_ = true;
    if (registered_)
        if (Navigation* nav = Navigation::Current()) nav->DestinationChanged(this);
    return true;
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    arrived_ = false;
    destinationDirty_ = true;
    remainingDistance_ = 0;
    if (registered_)
        if (Navigation* nav = Navigation::Current()) nav->DestinationChanged(this);
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    if (isStopped_ == stopped) return;
    isStopped_ = stopped;
    if (registered_)
        if (Navigation* nav = Navigation::Current()) nav->StoppedChanged(this);
}

bool NavMeshAgent::Warp(Vector3 position) {
    Navigation* nav = registered_ ? Navigation::Current() : nullptr;
    if (!nav) {
        transform()->SetPosition(position);
        return false;
    }
    return nav->Warp(this, position);
}

}  // namespace engine
