#pragma once
// The state behind the clock and the random numbers, for the test seam. Not for the game's code.

#include <random>

namespace plat::detail {

// Default-constructed: the fixed seed of the standard, the same in every run.
std::mt19937_64& Generator();

}  // namespace plat::detail
