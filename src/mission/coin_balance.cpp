/*
 * Adds payments to the stored coins, stopping at the limits of an int.
 */
#include "mission/coin_balance.h"

#include "core/stored_keys.h"
#include "engine/platform/prefs.h"

#include <algorithm>
#include <climits>

namespace game::coin_balance {

int Added(int balance, long long amount) {
    // Widened before adding, so INT_MAX + 5 is computed in full and then clamped to INT_MAX.
    const long long sum = static_cast<long long>(balance) + amount;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

int Add(long long amount) {
    const int balance = Added(engine::Prefs::GetInt(keys::coins), amount);
    engine::Prefs::SetInt(keys::coins, balance);
    return balance;
}

}  // namespace game::coin_balance
