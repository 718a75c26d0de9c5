// Stored settings: a settings file of any bytes is opened, its values decoded, and one written.
#include "engine/platform/prefs.h"
#include "fuzz_input.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = fuzz::Text(data, size);
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-prefs-XXXXXX").string();
        return std::filesystem::path(mkdtemp(pattern.data()));
    }();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove(e.path(), ec);
    const auto file = dir / "prefs.db";
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    {
        auto store = engine::PrefsStore::Open(file);
        for (const auto& entry : store->Entries()) (void)entry;
        store->SetInt("fuzz", 1);
    }
    auto again = engine::PrefsStore::Open(file);
    if (again->IsPersistent() && again->GetInt("fuzz") != 1) __builtin_trap();  // an acknowledged write was lost
    return 0;
}
