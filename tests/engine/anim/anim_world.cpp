/*
 * Gives each anim test an engine of its own over a fresh temporary folder, and clears both away
 * afterwards.
 */
#include "anim_world.h"

#include "engine/anim/animation_module.h"

#include <cstdlib>
#include <fstream>

namespace anim_test {

AnimWorld::AnimWorld() {
    std::string pattern = (std::filesystem::temp_directory_path() / "anim-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) std::abort();
    content = pattern;
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = content});
    engine->AddModule(std::make_unique<engine::AnimationModule>());
}

AnimWorld::~AnimWorld() {
    // The engine goes before the folder it reads. The error code keeps a failed removal from
    // throwing out of the destructor.
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(content, ec);
}

void AnimWorld::Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((content / relative).parent_path());
    std::ofstream(content / relative) << text;
}

}  // namespace anim_test
