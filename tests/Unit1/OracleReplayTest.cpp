// The oracle fuzz target's checks on seeded inputs: small systems of every kind and, now and
// then, a structured one large enough for the shared-step paths.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "fuzz/OracleChecks.h"
#include "tests/support/TestSupport.h"

namespace {

class OracleReplay : public WorksheetTest {};

TEST_F(OracleReplay, SeededSystemsMatchTheRationals) {
  for (unsigned seed = 0; seed < 300; ++seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> input(600);
    for (auto& byte : input) byte = static_cast<std::uint8_t>(random());
    // Every sixteenth input is the large structured system; keep the suite's time small.
    if (input[0] % 16 == 0 && seed % 4 != 0) input[0] = 1;
    EXPECT_EQ(oracle::Check(input.data(), input.size(), platform_, grid, 512), "")
        << "seed " << seed;
  }
}

}  // namespace
