/*
 * Turns a callback record from JSON text into a typed HostRecord and back. Parsing checks the
 * size, the syntax, the three members and then the number, and the first failure returns its
 * reason without a record. Writing stores the number as text, the form the parser demands.
 */
#include "engine/platform/host_record.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace engine {

namespace {

HostRecordParse Refused(std::string why) {
    return {std::nullopt, std::move(why)};
}

// An optional sign and digits only: no spaces, no fraction, no exponent, and within an int.
std::optional<int> Decimal(const std::string& s) {
    // Twelve characters hold any int, as -2147483648 takes eleven.
    if (s.empty() || s.size() > 12) return std::nullopt;
    int value = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    // Stopping before the end means trailing characters: "12a" yields 12 but stops at the a. A
    // number too large for an int sets ec.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

HostRecordParse ParseHostRecord(std::string_view text) {
    if (text.size() > kMaxHostRecordBytes)
        return Refused("a record of " + std::to_string(text.size()) + " bytes, above the limit of " +
                       std::to_string(kMaxHostRecordBytes));
    // The false makes a syntax error give a discarded value instead of an exception.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return Refused("not JSON");
    if (!doc.is_object()) return Refused("not a JSON object");
    HostRecord record;
    for (const char* member : {"type", "param", "msg"}) {
        auto it = doc.find(member);
        if (it == doc.end()) return Refused(std::string("no member \"") + member + "\"");
        if (!it->is_string()) return Refused(std::string("member \"") + member + "\" is not a text");
    }
    record.type = doc["type"].get<std::string>();
    record.msg = doc["msg"].get<std::string>();
    const std::string param = doc["param"].get<std::string>();
    const std::optional<int> value = Decimal(param);
    if (!value) return Refused("param \"" + param.substr(0, 40) + "\" is not a decimal integer within range");
    record.param = *value;
    return {record, {}};
}

std::string WriteHostRecord(const std::string& type, int param, const std::string& msg) {
    return nlohmann::json{{"type", type}, {"param", std::to_string(param)}, {"msg", msg}}.dump();
}

}  // namespace engine
