// Shared test fixtures: in-memory backends, a fixed locale, a full-size grid.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/StringGrid.h"
#include "platform/memory/MemoryBackends.h"

// A Windows-1251 text from a UTF-8 one (for expected messages written in the test sources).
std::string Cp(const std::string& utf8);

// Installs in-memory backends with the given locale separator and fills the number table.
class NumberTextTest : public ::testing::Test {
 protected:
  explicit NumberTextTest(std::string localeSeparator = ",");
  void SetUp() override;
  void TearDown() override;
  // Re-reads the locale with another separator (or an unreadable locale).
  void UseLocale(const std::string& separator, bool readable = true);
  // The boxes shown so far, in order, and forgets them.
  std::vector<platform::RecordingMessageBox::Box> TakeBoxes();
  // Exactly one box with this caption and text (both UTF-8) was shown since the last check.
  void ExpectOneBox(const std::string& caption, const std::string& text);
  void ExpectNoBoxes();

  platform::MemoryPlatform platform_;
  std::string localeSeparator_;
};

// Adds the worksheet state and a grid of the designed size (513 rows, 514 columns) prepared
// as the form does.
class WorksheetTest : public NumberTextTest {
 protected:
  explicit WorksheetTest(std::string localeSeparator = ",") : NumberTextTest(localeSeparator) {}
  void SetUp() override;
  void TearDown() override;
  // Writes the texts into grid row r from column 1 on.
  void SetRow(int r, std::initializer_list<const char*> texts);
  // The texts of grid row r, columns 1 to count.
  std::vector<std::string> RowTexts(int r, int count) const;
  // Every cell of the grid, for before-and-after comparisons.
  std::vector<std::string> Snapshot() const;

  TStringGrid grid{nullptr};
};
