/*
 * Gives each test its own temporary content folder and an engine that reads from it, and tears
 * both down afterwards. Probes record into one static log, which is cleared once an engine is
 * built and emptied by Take. The engine goes before its folder is deleted.
 */
#include "fixture.h"

#include <cstdlib>
#include <fstream>

namespace testing_runtime {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

ENGINE_REGISTER_COMPONENT(Probe)

RuntimeTest::RuntimeTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "runtime-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern then holds the real folder name.
    if (!mkdtemp(pattern.data())) std::abort();
    content = pattern;
    std::filesystem::create_directories(content / "scenes");
    std::filesystem::create_directories(content / "prefabs");
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = content});
    Calls().clear();
}

void RuntimeTest::Restart() {
    engine.reset();
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = content});
    Calls().clear();
}

RuntimeTest::~RuntimeTest() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(content, ec);
}

void RuntimeTest::WriteFile(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((content / relative).parent_path());
    std::ofstream(content / relative) << text;
}

std::vector<std::string> RuntimeTest::Take() { return std::exchange(Calls(), {}); }

}  // namespace testing_runtime
