// The numbers of a paste found by the pool's threads side by side.
#pragma once

#include <cstddef>
#include <string_view>

#include "Unit1/PasteScan.h"

class WorkerPool;

// FindNumberRows(text, count, perRow), the same result, with the text cut into pieces that
// parts threads of the pool (at most its parallelism) scan at once: each piece is scanned once
// to count its numbers and once more, knowing the index of its first number, to note the rows
// that start in it. One part, or perRow 0, scans the plain way.
NumberRows FindNumberRows(std::string_view text, std::size_t count, std::size_t perRow,
                          WorkerPool& pool, unsigned parts);
