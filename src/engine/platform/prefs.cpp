/*
 * Forwards every static call to the store PrefsStore::Current() returns at that moment. No
 * reference is kept, so a SetCurrent between two calls sends the second one to the new store.
 */
#include "engine/platform/prefs.h"

namespace engine {

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return PrefsStore::Current().GetInt(key, defaultValue);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return PrefsStore::Current().GetFloat(key, defaultValue);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return PrefsStore::Current().GetString(key, defaultValue);
}
bool Prefs::HasKey(std::string_view key) {
    return PrefsStore::Current().HasKey(key);
}
void Prefs::SetInt(std::string_view key, std::int32_t value) {
    PrefsStore::Current().SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    PrefsStore::Current().SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    PrefsStore::Current().SetString(key, value);
}
void Prefs::DeleteKey(std::string_view key) {
    PrefsStore::Current().DeleteKey(key);
}
void Prefs::DeleteAll() {
    PrefsStore::Current().DeleteAll();
}
// Writes made through Prefs inside `writes` look up the current store again, so they join this
// batch only while that store stays current.
void Prefs::Batch(const std::function<void()>& writes) {
    PrefsStore::Current().Batch(writes);
}

}  // namespace engine
