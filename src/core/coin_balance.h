#pragma once
// The stored coin balance. Every payment goes through Add, which holds the balance within what an
// int can store instead of wrapping to a negative balance.
#include "core/stored_keys.h"
#include "engine/platform/prefs.h"

#include <algorithm>
#include <climits>

namespace game::coin_balance {

// The balance after adding `amount`, held within the range of an int.
inline int Added(int balance, long long amount) {
    const long long sum = static_cast<long long>(balance) + amount;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// Adds to the stored "coins" and returns the new balance.
inline int Add(long long amount) {
    const int balance = Added(engine::Prefs::GetInt(keys::coins), amount);
    engine::Prefs::SetInt(keys::coins, balance);
    return balance;
}

}  // namespace game::coin_balance
