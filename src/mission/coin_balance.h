#pragma once
// The stored coin balance. Every payment goes through Add, which holds the balance within what an
// int can store instead of wrapping to a negative balance.
namespace game::coin_balance {

// The balance after adding `amount`, held within the range of an int.
int Added(int balance, long long amount);
// Adds to the stored "coins" and returns the new balance.
int Add(long long amount);

}  // namespace game::coin_balance
