// Every fuzz program runs as the game, so that KESTRUNE_LOG quiets it as it does the game.
// libFuzzer calls LLVMFuzzerInitialize once before the first input; the replay program does too.
#include "core/product.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game::NameTheProduct();
    return 0;
}
