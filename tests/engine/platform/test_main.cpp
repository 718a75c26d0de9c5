#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "engine/platform/log.h"

int main(int argc, char** argv) {
    // Probe for the log tests: the level the log starts at in a fresh process.
    if (argc == 2 && std::strcmp(argv[1], "--print-start-log-level") == 0) {
        const auto name = engine::log::LevelName(engine::log::GetLevel());
        std::fwrite(name.data(), 1, name.size(), stdout);
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
