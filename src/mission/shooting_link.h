#pragma once
// What the mission's flow reads of the shooting, which is built on it: the rifle's record of the
// decisive shot, the head receiver's mark and the equipped rifle's zoom. The shooting area
// registers its side when it is linked in. Without it there is no rifle: the record reads empty
// and what needs a rifle says so.
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class ShootingLink {
  public:
    virtual ~ShootingLink() = default;

    virtual bool BulletCameraRunning() const = 0;
    virtual int HeadshotCounter() const = 0;       // head hits this mission
    virtual std::string InnocentName() const = 0;  // the last innocent or helicopter hit
    // The head receiver's mark of a head kill, cleared as it is read.
    virtual bool TakeHeadShot() = 0;

    // The rifle on an object: whether there is one, its zoom, and stopping it from shooting.
    virtual bool CarriesRifle(const engine::GameObject& go) const = 0;
    virtual bool Zooming(const engine::GameObject& go) const = 0;
    virtual void SetZooming(const engine::GameObject& go, bool zooming) const = 0;
    virtual void DisableRifle(const engine::GameObject& go) const = 0;

    // The registered side, or null in a build without the shooting.
    static ShootingLink* Get();
    static void Register(ShootingLink* link);
};

}  // namespace game
