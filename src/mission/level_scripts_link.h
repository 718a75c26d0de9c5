#pragma once
// The scripts of a level that the characters area, built on the mission and the shooting,
// provides and the earlier areas switch on: the first mission's coach beside the briefing and
// the intro, and the level reaction script on "Levels" that the rifle alarms. The characters
// area registers its side when it is linked in; without it a level has neither.
namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace game {

class LevelScriptsLink {
  public:
    virtual ~LevelScriptsLink() = default;

    // Switches on the coach on `host`, when it carries one.
    virtual void EnableCoach(engine::GameObject& host) const = 0;
    // Switches on the level reaction script on `levels`; null when there is none.
    virtual engine::Behaviour* EnableLevelReaction(engine::GameObject* levels) const = 0;
    // The reaction the rifle itself starts on a miss in the first three missions (mission index
    // 0 to 2); other missions have none.
    virtual void FirstMissionsMiss(engine::Behaviour& reaction, int levelNum) const = 0;

    // The registered side, or null in a build without the characters.
    static const LevelScriptsLink* Get();
    static void Register(const LevelScriptsLink* link);
};

}  // namespace game
