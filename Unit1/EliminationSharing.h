// When the positional reduction shares a step among the pool's threads: a shared step saves
// time only when it has enough entries, and waking the threads costs a job's worth.
#pragma once

#include <cstdint>

namespace elimination {

// Whether a step whose rows update this many entries is worth sharing among the parts.
bool Shared(std::uint64_t entries, unsigned parts);

// The forward steps from the first that are worth sharing among the parts, none when together
// they save less than the job costs.
std::uint32_t SharedForwardSteps(std::uint32_t equations, std::uint32_t cols, unsigned parts);

}  // namespace elimination
