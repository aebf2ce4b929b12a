// The passes of the positional reduction, each with the rows of its steps shared among parts
// threads of the pool when that is worth it.
#pragma once

#include <cstdint>

#include "Unit1/EliminationRows.h"

class WorkerPool;

namespace elimination {

// Zeros every column below its pivot; returns the number of rows that got a pivot.
std::uint32_t ForwardPass(Rows rows, const Shape& shape, WorkerPool& pool, unsigned parts);

// Clears each pivot column above its pivot, for the activeRows rows that got one.
void BackwardPass(Rows rows, std::uint32_t activeRows, const Shape& shape, WorkerPool& pool,
                  unsigned parts);

}  // namespace elimination
