/*
 * Hands the parsed command line to the game and exits with the status it returns.
 */
#include "app/game_run.h"
#include "app/options.h"
#include "core/product.h"

#include <iostream>

int main(int argc, char** argv) {
    game::NameTheProduct();
    try {
        // Arguments are parsed first, so a UsageError there means RunGame never starts.
        return app::RunGame(app::ParseOptions(argc, argv));
    } catch (const app::UsageError& e) {
        std::cerr << "kestrune: " << e.message << "\n" << app::UsageText();
        return 2;
    }
}
