#pragma once
// The record a host sends with every callback: a JSON object whose members "type", "param" and
// "msg" are texts, "param" being a decimal integer. Anything else is refused with a reason, so
// that a record from outside never decides anything it does not spell out.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct HostRecord {
    std::string type;
    int param = 0;
    std::string msg;
};

struct HostRecordParse {
    std::optional<HostRecord> record;
    std::string error;  // why there is no record
};

// Records longer than this are refused before they are read.
inline constexpr size_t kMaxHostRecordBytes = 64 * 1024;

HostRecordParse ParseHostRecord(std::string_view text);
// The record as a host writes it.
std::string WriteHostRecord(const std::string& type, int param, const std::string& msg);

}  // namespace engine
