// The status strip of the Windows window: no line is cut, however long it is.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/win32gui/Win32WindowTest.h"

namespace {

class Win32StatusStripTest : public Win32WindowTest {
 protected:
  void SetRows(const std::vector<std::vector<std::string>>& rows) const {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        Grid().At(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = rows[r][c];
      }
    }
  }
  driver::Rect Bounds(const TControl* control) const {
    return driver::BoundsInParent(Handle(control));
  }
  int ClientHeight() const { return driver::ClientRect(window->Handle()).height; }
  // The strip ends at the window's bottom edge and the line at the strip's margin.
  void ExpectStripAlongTheBottom() const {
    const driver::Rect strip = Bounds(Form().pnSostoyanie);
    EXPECT_EQ(strip.top + strip.height, ClientHeight());
    // The line lies under the whole grid, within the margins of the grid's panel.
    const driver::Rect line = Bounds(Form().lbItog);
    const driver::Rect grid = Bounds(Form().gdSistema);
    EXPECT_EQ(line.left, grid.left);
    EXPECT_EQ(line.width, grid.width);
    EXPECT_EQ(line.top + line.height + grid.left, strip.height);
  }
};

// Ten systems x + y = 1, x + y = 2 side by side: ten contradictions and ten residue pivots, the
// longest lists the line shows.
std::vector<std::vector<std::string>> TenContradictions() {
  std::vector<std::vector<std::string>> rows(20, std::vector<std::string>(21, "0"));
  for (std::size_t k = 0; k < 10; ++k) {
    rows[2 * k][2 * k] = rows[2 * k][2 * k + 1] = rows[2 * k][20] = "3";
    rows[2 * k + 1][2 * k] = rows[2 * k + 1][2 * k + 1] = "1";
    rows[2 * k + 1][20] = "2";
  }
  return rows;
}

// The line writes a residual's exponent without padding zeros.
TEST_F(Win32StatusStripTest, ExponentsInTheLineAreNotPadded) {
  SetRows({{"0,1", "0,7", "0,3"}, {"0,3", "0,4", "0,9"}});
  Click(Form().bnReshit);
  driver::Pump();
  const std::wstring text = driver::Text(Handle(Form().lbItog));
  const std::size_t e = text.find(L"e-");
  ASSERT_NE(e, std::wstring::npos);
  EXPECT_NE(text[e + 2], L'0');
  EXPECT_TRUE(TakeBoxes().empty());
}

// The strip grows to hold the whole text at the window's width, the window and its minimum grow
// with it so that the grid keeps its height, and both shrink back with the text; resized by the
// user, the strip follows the width and the grid takes the difference.
TEST_F(Win32StatusStripTest, TheLineShowsWhole) {
  void* const line = Handle(Form().lbItog);
  const driver::Rect designed = driver::ClientRect(window->Handle());
  const driver::Rect smallest = driver::MinimumSize(window->Handle());
  const int gridHeight = Bounds(Form().gdSistema).height;
  const int stripHeight = Bounds(Form().pnSostoyanie).height;
  const struct {
    const char* name;
    std::vector<std::vector<std::string>> rows;
    bool longerThanTheStrip;
  } cases[] = {
      {"a residue pivot", {{"3", "3", "3"}, {"1", "1", "1"}}, false},
      {"two warnings", {{"-3", "3", "3"}, {"-1", "1", "1"}, {"-1", "0", "-1"}}, false},
      {"ten contradictions", TenContradictions(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Click(Form().bnOchistit);
    SetRows(c.rows);
    Click(Form().bnReshit);
    driver::Pump();
    ASSERT_FALSE(driver::Text(line).empty());
    const int needed = driver::WrappedTextHeight(line);
    EXPECT_GE(Bounds(Form().lbItog).height, needed);
    if (c.longerThanTheStrip) {
      EXPECT_GT(needed, stripHeight);
    }
    const int grown = ClientHeight() - designed.height;
    EXPECT_EQ(grown, std::max(0, Bounds(Form().pnSostoyanie).height - stripHeight));
    EXPECT_EQ(Bounds(Form().gdSistema).height, gridHeight);
    EXPECT_EQ(driver::MinimumSize(window->Handle()),
              (driver::Rect{0, 0, smallest.width, smallest.height + grown}));
    ExpectStripAlongTheBottom();
  }
  const int height = ClientHeight();
  for (const int width : {1000, designed.width}) {
    SCOPED_TRACE(width);
    driver::SetClientSize(window->Handle(), width, height);
    EXPECT_EQ(driver::ClientRect(window->Handle()), (driver::Rect{0, 0, width, height}));
    EXPECT_GE(Bounds(Form().lbItog).height, driver::WrappedTextHeight(line));
    EXPECT_EQ(Bounds(Form().gdSistema).height + Bounds(Form().pnSostoyanie).height,
              gridHeight + height - designed.height + stripHeight);
    ExpectStripAlongTheBottom();
  }
  Click(Form().bnOchistit);
  driver::Pump();
  EXPECT_EQ(driver::ClientRect(window->Handle()), designed);
  EXPECT_EQ(driver::MinimumSize(window->Handle()), smallest);
  EXPECT_EQ(Bounds(Form().gdSistema).height, gridHeight);
  EXPECT_EQ(Bounds(Form().pnSostoyanie).height, stripHeight);
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
