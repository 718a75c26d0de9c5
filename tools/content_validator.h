#pragma once
// Loads every scene of the build list, every other scene file, every level template and every
// prefab of a content folder the way the game reads them, and checks what the loader cannot:
// asset names that name nothing, per-mission lists of the wrong length, and the objects the scene
// contract asks of each scene and level template. Nothing is activated: no game code runs.
#include "contract_rules.h"
#include "validation_report.h"

#include <filesystem>

namespace tools {

Report ValidateContent(const std::filesystem::path& contentDir,
                       const Contract& contract = Contract::Game());

}  // namespace tools
