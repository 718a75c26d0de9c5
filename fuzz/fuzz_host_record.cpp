// Host callback records: whatever a host sends with a callback.
#include "engine/platform/host_record.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::HostRecordParse parsed = engine::ParseHostRecord(fuzz::Text(data, size));
    // A record either parses or says why not; it never does both.
    if (parsed.record.has_value() == !parsed.error.empty()) __builtin_trap();
    return 0;
}
