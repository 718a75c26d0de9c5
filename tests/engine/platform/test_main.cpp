#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "engine/platform/log.h"
#include "test_support.h"

int main(int argc, char** argv) {
    // Probe for the log tests: the level the log starts at in a fresh process whose product is
    // named after the log started, as when static objects log before main.
    if (argc == 2 && std::strcmp(argv[1], "--print-start-log-level") == 0) {
        engine::log::GetLevel();
        engine::SetProduct(engine::test::TestProduct());
        const auto name = engine::log::LevelName(engine::log::GetLevel());
        std::fwrite(name.data(), 1, name.size(), stdout);
        return 0;
    }
    engine::SetProduct(engine::test::TestProduct());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
