/*
 * Checks the table of stored settings against the functions that build and look up its keys. The
 * table must have unique names, defaults that match their declared type and are zero, and an entry
 * for each rifle key that OwnedGunKey can build from indices 1 to 6. Lookup is by exact text and
 * gives null for an unknown name.
 */
#include "core/stored_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <variant>

namespace game::keys {
namespace {

// The key's number is one above the rifle index, so rifle 3 gives "Gun4". The cases sit on both
// sides of the valid range 1 to 6: indices 0 and 7 must give no key, not "Gun1" or "Gun8".
TEST(OwnedGunKeyTest, OnlyShopRiflesHaveAKey) {
    struct Case {
        int rifleIndex;
        std::optional<std::string> key;
    };
    const Case cases[] = {
        {-1, std::nullopt}, {0, std::nullopt}, {1, "Gun2"},
        {3, "Gun4"},        {6, "Gun7"},       {7, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OwnedGunKey(c.rifleIndex), c.key) << "rifle " << c.rifleIndex;
    }
}

TEST(MissionNumberKeyTest, IsTheDecimalText) {
    EXPECT_EQ(MissionNumberKey(0), "0");
    EXPECT_EQ(MissionNumberKey(4), "4");
    EXPECT_EQ(MissionNumberKey(36), "36");
}

TEST(AllStoredKeysTest, NamesAreUnique) {
    std::set<std::string_view> seen;
    for (const StoredKey& key : kAllStoredKeys) {
        // insert reports false in second when the name is already in the set, which names the
        // duplicate in the failure message.
        EXPECT_TRUE(seen.insert(key.name).second) << "duplicate key " << key.name;
    }
}

// A key never written reads as its type's zero, so every listed default must be that zero.
TEST(AllStoredKeysTest, DefaultIsTheZeroOfItsType) {
    for (const StoredKey& key : kAllStoredKeys) {
        switch (key.type) {
            case ValueType::Int:
                // The held type is asserted before the value is read, because std::get throws when
                // the variant holds another alternative.
                ASSERT_TRUE(std::holds_alternative<int>(key.defaultValue)) << key.name;
                EXPECT_EQ(std::get<int>(key.defaultValue), 0) << key.name;
                break;
            case ValueType::Float:
                ASSERT_TRUE(std::holds_alternative<float>(key.defaultValue)) << key.name;
                EXPECT_EQ(std::get<float>(key.defaultValue), 0.0f) << key.name;
                break;
            case ValueType::String:
                ASSERT_TRUE(std::holds_alternative<std::string_view>(key.defaultValue)) << key.name;
                EXPECT_EQ(std::get<std::string_view>(key.defaultValue), "") << key.name;
                break;
        }
    }
}

TEST(AllStoredKeysTest, TellingKeysHaveTheirTypes) {
    struct Case {
        const char* name;
        ValueType type;
    };
    const Case cases[] = {
        {"sound", ValueType::Float},
        {"music", ValueType::Float},
        {"level_failed_complete", ValueType::String},
        {"level_num", ValueType::Int},
        {"coins", ValueType::Int},
    };
    for (const Case& c : cases) {
        const StoredKey* key = FindStoredKey(c.name);
        // A missing key ends the test here, before the pointer is used. The three unchecked
        // lookups after the loop rely on this, since their names are all among the cases above.
        ASSERT_NE(key, nullptr) << c.name;
        EXPECT_EQ(key->type, c.type) << c.name;
    }
    EXPECT_EQ(TypeName(FindStoredKey("sound")->type), "float");
    EXPECT_EQ(TypeName(FindStoredKey("level_failed_complete")->type), "string");
    EXPECT_EQ(TypeName(FindStoredKey("coins")->type), "int");
}

TEST(AllStoredKeysTest, ListsEveryOwnedGunKey) {
    for (int rifle = 1; rifle <= 6; ++rifle) {
        // Dereferencing is valid because indices 1 to 6 have a key; widening the loop past them
        // would read an empty optional.
        const std::string key = *OwnedGunKey(rifle);
        EXPECT_NE(FindStoredKey(key), nullptr) << key;
    }
}

// Keys differing only in case are different keys ("gun" is the equipped rifle, "Level" a start
// point); a lookup must not fold them together.
TEST(FindStoredKeyTest, IsCaseSensitive) {
    EXPECT_NE(FindStoredKey("gun"), nullptr);
    EXPECT_EQ(FindStoredKey("Gun"), nullptr);
    EXPECT_NE(FindStoredKey("Level"), nullptr);
    EXPECT_EQ(FindStoredKey("level"), nullptr);
    EXPECT_EQ(FindStoredKey(""), nullptr);
}

}  // namespace
}  // namespace game::keys
