#pragma once

// Names by which the code reaches scene content: scenes, objects found by name or path, the
// structure of level objects, and object names compared on hit or contact. The scenes must
// provide exactly these names.

#include <array>
#include <string>
#include <string_view>

namespace game::names {

// Scenes and their build indices.
inline constexpr const char* kStartScene = "Start";
inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kMenuScene = "Menu Scene";
inline constexpr const char* kMyLevelsScene = "MyLevels";

inline constexpr int kStartSceneIndex = 0;
inline constexpr int kSplashSceneIndex = 1;
inline constexpr int kMenuSceneIndex = 2;
inline constexpr int kMyLevelsSceneIndex = 3;

// The build list, indexed by build index.
inline constexpr std::array<const char*, 4> kBuildList = {kStartScene, kSplashScene, kMenuScene,
                                                          kMyLevelsScene};

// The ad bridge's object, to which the host addresses its callbacks, and the template it comes
// from; it is made at the first scene and lives across scene loads.
inline constexpr const char* kSDKManager = "SDKManager";
inline constexpr const char* kSdkManagerPrefab = "sdk_manager";

// Fixed objects of the gameplay scene.
inline constexpr const char* kTavrinScript = "Tavrin Script";
inline constexpr const char* kLevels = "Levels";
inline constexpr const char* kFPSCamera = "FPSCamera";
inline constexpr const char* kGunView = "GunView";
inline constexpr const char* kTargetText = "Target Text";
inline constexpr const char* kTargetImageBg = "TargetImageBg";
inline constexpr const char* kSoundOfBullet = "Sound Of Bullet";
inline constexpr const char* kFailCubes = "Fail Cubes";
inline constexpr const char* kWarningImage = "Warning Image";

// Fixed objects of the menu scene.
inline constexpr const char* kTavrinsScript = "Tavrin's Script";
inline constexpr const char* kMainCamera = "Main Camera";
inline constexpr const char* kTutorialBG = "Tutorial BG";
inline constexpr const char* kUpgradeImage = "Upgrade Image";

// Level objects and their structure.
inline constexpr const char* kLevelTemplatePrefix = "Level_";
inline constexpr const char* kCloneSuffix = "(Clone)";
inline constexpr const char* kPathsRun = "Paths Run";
inline constexpr const char* kCharacters = "Characters";
inline constexpr const char* kTargetRunningPath = "Target Running Path";
inline constexpr const char* kScriptObj = "script_obj";
inline constexpr const char* kLevel17Clone = "Level_17(Clone)";
inline constexpr const char* kLevel28ScriptObj = "Level_28(Clone)/script_obj";

// The template of a mission carries its 1-based number: mission index 16 is "Level_17".
inline std::string LevelTemplateName(int missionIndex) {
    return kLevelTemplatePrefix + std::to_string(missionIndex + 1);
}

// The name an instantiated copy of a template is given.
inline std::string CloneName(std::string_view templateName) {
    std::string name(templateName);
    name += kCloneSuffix;
    return name;
}

// People of the missions' level objects.
inline constexpr const char* kRealTarget = "Real Target";
inline constexpr const char* kRealTarget1 = "Real Target1";
inline constexpr const char* kRealTarget2 = "Real Target2";
inline constexpr const char* kReal = "Real";
inline constexpr const char* kCapTarget = "Cap Target";
inline constexpr const char* kCapTargetGreyLevel10 = "Cap Target Grey Level 10";
inline constexpr const char* kOldManLevel10 = "Old man Level 10";
inline constexpr const char* kOldMan = "Old man";
inline constexpr const char* kOld = "Old";
inline constexpr const char* kCivilianMother = "Civilian_Mother";
inline constexpr const char* kBeared = "Beared";
inline constexpr const char* kBlueShirt2 = "Blue Shirt2";
inline constexpr const char* kFemaleWithCoat = "Female With Coat";
inline constexpr const char* kFemale = "Female";
inline constexpr const char* kGrey = "Grey";
inline constexpr const char* kFatCriminal = "Fat Criminal";
inline constexpr const char* kBlackCriminal = "Black Criminal";
inline constexpr const char* k1Ch = "1Ch";
inline constexpr const char* k2Ch = "2Ch";
inline constexpr const char* k3Ch = "3Ch";
inline constexpr const char* k4Ch = "4Ch";
inline constexpr const char* k5Ch = "5Ch";
inline constexpr const char* kCop1 = "Cop1";
inline constexpr const char* kSweeper = "Sweeper";
inline constexpr const char* kWhiteShirtShorts = "White Shirt Shorts";
inline constexpr const char* kCivilianMan1 = "Civilian Man 1";
inline constexpr const char* kCivilianBoy = "Civilian boy";
inline constexpr const char* kHacker = "Hacker";

// Props of the missions' level objects.
inline constexpr const char* kHackerHand = "Hacker Hand";
inline constexpr const char* kLaptop = "Laptop";
inline constexpr const char* kLimoCar = "Limo Car";
inline constexpr const char* kSportBike = "SportBike";
inline constexpr const char* kEnemyGun = "Enemy Gun";
inline constexpr const char* kEnemyGun1 = "Enemy Gun1";
inline constexpr const char* kEnemyGun2 = "Enemy Gun2";
inline constexpr const char* kEnemyGun3 = "Enemy Gun3";
inline constexpr const char* kGunPos2 = "Gun Pos2";
inline constexpr const char* kGunPos3 = "Gun Pos3";

// Object names compared on hit or contact (people above are compared by their own names too).
inline constexpr const char* kHead = "Head";  // a head collider: hitting it raises no alarm
inline constexpr const char* kRTyre = "RTyre";
inline constexpr const char* kFailCube = "Fail Cube";
inline constexpr const char* kStopBossPoint = "Stop Boss Point";
inline constexpr const char* kStopBossPoint1 = "Stop Boss Point1";
inline constexpr const char* kStopCube = "Stop Cube";
inline constexpr const char* kRun = "Run";
inline constexpr const char* kSlider = "Slider";
inline constexpr const char* kTrigger = "Trigger";  // also searched for by name

// Child order of a level template: where the briefing camera starts, what it circles, and where
// the player stands.
inline constexpr int kBriefingCameraStartChild = 0;
inline constexpr int kBriefingCameraTargetChild = 1;
inline constexpr int kVantagePointChild = 2;
inline constexpr int kLevelTemplateMinChildren = 3;

// Child of a mission person that carries its on-screen target indicator.
inline constexpr int kTargetIndicatorChild = 0;

// Path from the rifle's scope overlay to the object carrying the range text.
inline constexpr std::array<int, 2> kScopeRangeTextChildPath = {1, 0};

// Child of the touch-controls panel holding the timer of mission index 35.
inline constexpr int kTouchPanelTimerChild = 11;

}  // namespace game::names
