// Payments hold the stored balance at the largest int instead of wrapping it negative.
#include "core/stored_keys.h"
#include "engine/platform/prefs.h"
#include "core/coin_balance.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(CoinBalance, PaymentsSaturateAtTheTopOfTheStoredRange) {
    // The sum is held at both ends: INT_MAX - 100 plus 800 would pass the top by 700 and gives
    // INT_MAX, while INT_MIN + 5 minus 100 gives INT_MIN.
    struct Case {
        int balance;
        long long amount;
        int expected;
    } cases[] = {
        {0, 800, 800},
        {INT_MAX - 100, 800, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {500, -200, 300},
        {INT_MIN + 5, -100, INT_MIN},
    };
    engine::PrefsStore::ResetToInMemory();
    for (const Case& c : cases) {
        engine::Prefs::SetInt(game::keys::coins, c.balance);
        EXPECT_EQ(game::coin_balance::Add(c.amount), c.expected) << c.balance << " + " << c.amount;
        // The returned balance and the stored one must agree, clamped cases included.
        EXPECT_EQ(engine::Prefs::GetInt(game::keys::coins), c.expected);
    }
}

}  // namespace
