#pragma once
// The navigation module: the navmesh of the loaded level and the crowd of agents walking on it.
// The navmesh is built from the walkable colliders (Collider::walkable on solid colliders
// without a body), lazily on the first agent update after they changed: after a scene load,
// after colliders joined or left the fixed geometry (a level object instantiated later), or
// after MarkDirty(). Agents update on scaled time in the engine-update phase.
// Add it once per engine, after the physics module:
//   engine.AddModule(std::make_unique<Navigation>());
#include "engine/nav/nav_mesh.h"
#include "engine/runtime/engine.h"

#include <memory>
#include <vector>

namespace engine {

class NavMeshAgent;
namespace nav_detail {
struct CrowdData;
}

class Navigation final : public EngineModule {
  public:
    explicit Navigation(NavMeshSettings settings = {});
    ~Navigation() override;
    const char* Name() const override { return "navigation"; }
    void Update(float dt) override;
    void SceneLoaded(Scene& scene) override;
    void SceneUnloading(Scene& scene) override;

    static Navigation* Current();

    // Asks for a rebuild before the next agent update (for geometry moved by hand).
    void MarkDirty() { dirty_ = true; }
    // Builds now if the input changed; true when a navmesh is there afterwards.
    bool EnsureBuilt();
    const NavMesh& mesh() const { return mesh_; }
    uint64_t buildCount() const { return builds_; }
    // The nearest point of the navmesh within maxDistance.
    bool SamplePosition(Vector3 point, Vector3& onMesh, float maxDistance);

    // Called by the agents.
    void Add(NavMeshAgent* a);
    void Remove(NavMeshAgent* a);
    bool Warp(NavMeshAgent* a, Vector3 position);
    void DestinationChanged(NavMeshAgent* a);
    void StoppedChanged(NavMeshAgent* a);

  private:
    void Rebuild();
    void Place(NavMeshAgent* a, Vector3 position);
    void Unplace(NavMeshAgent* a);
    void SendTarget(NavMeshAgent* a);
    void Arrive(NavMeshAgent* a);
    void AfterCrowd(NavMeshAgent* a, float dt);

    NavMeshSettings settings_;
    NavMesh mesh_;
    std::unique_ptr<nav_detail::CrowdData> crowd_;
    std::vector<NavMeshAgent*> agents_;
    bool dirty_ = true;
    uint64_t seenStaticVersion_ = ~0ull;
    uint64_t fingerprint_ = 0;
    uint64_t builds_ = 0;
};

}  // namespace engine
