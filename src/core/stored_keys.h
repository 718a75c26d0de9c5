#pragma once

// Keys of the stored settings. Each constant is named after the key text it holds, so a call site
// reads like the key itself: engine::Prefs::GetInt(keys::level_num).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace game::keys {

// Mission choice and progress: handed from the menu scene to the gameplay scene and back.
inline constexpr const char* level_num = "level_num";
inline constexpr const char* level_num1 = "level_num1";
inline constexpr const char* level_complete = "level_complete";
inline constexpr const char* level_complete1 = "level_complete1";
inline constexpr const char* Level = "Level";

// Player standing and tutorial progress: decide what a new player is shown and coached through.
inline constexpr const char* user = "user";
inline constexpr const char* Tutorial_lvl1 = "Tutorial_lvl1";
inline constexpr const char* Tutorial_lvl2 = "Tutorial_lvl2";
inline constexpr const char* Tutorial_lvl3 = "Tutorial_lvl3";
inline constexpr const char* Tutorial = "Tutorial";
inline constexpr const char* Upgrade_Tutorial = "Upgrade_Tutorial";

// Coins and equipment: the balance, the equipped rifle, owned rifles and the starter rifle's parts.
inline constexpr const char* coins = "coins";
inline constexpr const char* gun = "gun";
inline constexpr const char* Gun2 = "Gun2";
inline constexpr const char* Gun3 = "Gun3";
inline constexpr const char* Gun4 = "Gun4";
inline constexpr const char* Gun5 = "Gun5";
inline constexpr const char* Gun6 = "Gun6";
inline constexpr const char* Gun7 = "Gun7";
inline constexpr const char* GunScope1 = "GunScope1";
inline constexpr const char* GunMagazine1 = "GunMagazine1";
inline constexpr const char* GunMuzzle1 = "GunMuzzle1";
inline constexpr const char* GunAmmo1 = "GunAmmo1";

// The rifle's rounds in the current mission; stored although nothing needs them afterwards.
inline constexpr const char* NumOfBullets = "NumOfBullets";
inline constexpr const char* ammo = "ammo";
inline constexpr const char* ammo_pack = "ammo_pack";
inline constexpr const char* bullet_count = "bullet_count";

// Mission outcome bookkeeping: the stored outcome flag, its rewards and the rating prompt.
inline constexpr const char* level_failed_complete = "level_failed_complete";
inline constexpr const char* failed_counter = "failed_counter";
inline constexpr const char* try_counter = "try_counter";
inline constexpr const char* headshot = "headshot";
inline constexpr const char* bodyshot = "bodyshot";
inline constexpr const char* Total = "Total";
inline constexpr const char* rate_us = "rate_us";
inline constexpr const char* FirstRate = "FirstRate";

// Menu and application settings: volumes and the one-off free-coin offers.
inline constexpr const char* sound = "sound";
inline constexpr const char* music = "music";
inline constexpr const char* sounds_firsttime = "sounds_firsttime";
inline constexpr const char* user_first_time = "user_first_time";
inline constexpr const char* youtubeClicked = "youtubeClicked";
inline constexpr const char* FacebookClicked = "FacebookClicked";
inline constexpr const char* SHARECLICKED = "SHARECLICKED";
inline constexpr const char* ad_lvlsec_val = "ad_lvlsec_val";
// The 3D view's resolution as a share of the window's (0.4 to 1); 0, the default, is automatic.
inline constexpr const char* render_scale = "render_scale";

// The texts "level_failed_complete" takes.
namespace outcome_flag {
inline constexpr const char* kNull = "null";
inline constexpr const char* kComplete = "complete";
inline constexpr const char* kFailed = "failed";
}  // namespace outcome_flag

// Ownership keys of rifles 1 … 6, indexed by rifle index - 1.
inline constexpr std::array<const char*, 6> kOwnedGunKeys = {Gun2, Gun3, Gun4, Gun5, Gun6, Gun7};

// The ownership key of a rifle ("Gun" + rifle index + 1). The starter rifle 0 is always owned and
// has no key; neither has an index outside the shop's rifles.
inline std::optional<std::string> OwnedGunKey(int rifleIndex) {
    if (rifleIndex < 1 || rifleIndex > static_cast<int>(kOwnedGunKeys.size())) {
        return std::nullopt;
    }
    return std::string(kOwnedGunKeys[rifleIndex - 1]);
}

// The key named after the mission number, written by the stored-flag outcome path on a failure.
inline std::string MissionNumberKey(int levelNum) {
    return std::to_string(levelNum);
}

enum class ValueType { Int, Float, String };

// Name used for a value type in the state dump.
constexpr std::string_view TypeName(ValueType type) {
    switch (type) {
        case ValueType::Int:
            return "int";
        case ValueType::Float:
            return "float";
        case ValueType::String:
            return "string";
    }
    return "";
}

struct StoredKey {
    std::string_view name;
    ValueType type;
    // Alternative matches `type`: int, float or text.
    std::variant<int, float, std::string_view> defaultValue;
};

namespace detail {
constexpr StoredKey Int(const char* name) {
    return {name, ValueType::Int, 0};
}
constexpr StoredKey Float(const char* name) {
    return {name, ValueType::Float, 0.0f};
}
constexpr StoredKey String(const char* name) {
    return {name, ValueType::String, std::string_view{""}};
}
}  // namespace detail

// Every key with a fixed name, for the state dump and for checking the store. The mission-number
// keys are left out: they are written but never read.
inline constexpr auto kAllStoredKeys = std::to_array<StoredKey>({
    detail::Int(level_num),
    detail::Int(level_num1),
    detail::Int(level_complete),
    detail::Int(level_complete1),
    detail::Int(Level),

    detail::Int(user),
    detail::Int(Tutorial_lvl1),
    detail::Int(Tutorial_lvl2),
    detail::Int(Tutorial_lvl3),
    detail::Int(Tutorial),
    detail::Int(Upgrade_Tutorial),

    detail::Int(coins),
    detail::Int(gun),
    detail::Int(Gun2),
    detail::Int(Gun3),
    detail::Int(Gun4),
    detail::Int(Gun5),
    detail::Int(Gun6),
    detail::Int(Gun7),
    detail::Int(GunScope1),
    detail::Int(GunMagazine1),
    detail::Int(GunMuzzle1),
    detail::Int(GunAmmo1),

    detail::Int(NumOfBullets),
    detail::Int(ammo),
    detail::Int(ammo_pack),
    detail::Int(bullet_count),

    detail::String(level_failed_complete),
    detail::Int(failed_counter),
    detail::Int(try_counter),
    detail::Int(headshot),
    detail::Int(bodyshot),
    detail::Int(Total),
    detail::Int(rate_us),
    detail::Int(FirstRate),

    detail::Float(sound),
    detail::Float(music),
    detail::Int(sounds_firsttime),
    detail::Int(user_first_time),
    detail::Int(youtubeClicked),
    detail::Int(FacebookClicked),
    detail::Int(SHARECLICKED),
    detail::Int(ad_lvlsec_val),
    detail::Float(render_scale),
});

// The table entry of a fixed key, or nullptr when the key is not one of them.
constexpr const StoredKey* FindStoredKey(std::string_view name) {
    for (const StoredKey& key : kAllStoredKeys) {
        if (key.name == name) return &key;
    }
    return nullptr;
}

}  // namespace game::keys
