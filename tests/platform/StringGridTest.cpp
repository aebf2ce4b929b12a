// The grid's text store: a row's cells share one buffer, so a write to one cell must never
// show in another, whatever the order and lengths of the writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/StringGrid.h"

namespace {

// Every cell of the grid against a plain model of it.
void ExpectCells(const TStringGrid& grid, const std::vector<std::string>& model) {
  for (int r = 0; r < grid.RowCount(); ++r) {
    for (int c = 0; c < grid.ColCount(); ++c) {
      const std::string& expected = model[static_cast<std::size_t>(r) * grid.ColCount() + c];
      ASSERT_EQ(grid.At(r, c), expected) << "cell (" << r << ", " << c << ")";
      ASSERT_EQ(std::string(grid.At(r, c).c_str()), expected.substr(0, expected.find('\0')));
    }
  }
}

TEST(StringGrid, WritesKeepTheOtherCellsOfTheRow) {
  struct Write {
    int col;
    int row;
    std::string text;
  };
  const std::vector<Write> writes = {
      {0, 0, "first"},
      {1, 0, "second"},
      {0, 0, ""},  // emptied in place
      {2, 0, ""},
      {0, 0, "again"},
      {1, 0, "longer than before"},
      {1, 0, "short"},
      {3, 1, std::string("a\0b", 3)},
      {4, 4, "corner"},
      {0, 0, "x"},
      {2, 0, "grown after the row's other texts"},
  };
  TStringGrid grid(nullptr);
  std::vector<std::string> model(25);
  for (const Write& write : writes) {
    grid.At(write.row, write.col) = write.text;
    model[static_cast<std::size_t>(write.row) * 5 + write.col] = write.text;
    ExpectCells(grid, model);
  }
}

TEST(StringGrid, CopiesBetweenCellsOfOneRowAndThroughBothAddressings) {
  TStringGrid grid(nullptr);
  grid.At(2, 0) = "short";
  grid.At(2, 1) = "a text long enough to need a new place";
  grid.At(2, 0) = grid.At(2, 1);  // from the buffer that may move
  grid.At(2, 1) = grid.At(2, 1);
  grid.Rows[2].Strings[3] = grid.Cols[0].Strings[2];
  EXPECT_EQ(grid.At(2, 0), "a text long enough to need a new place");
  EXPECT_EQ(grid.At(2, 1), "a text long enough to need a new place");
  EXPECT_EQ(grid.Cols[3].Strings[2], "a text long enough to need a new place");
}

TEST(StringGrid, ManyRewritesOfOneRowKeepEveryText) {
  TStringGrid grid(nullptr);
  grid.SetColCount(40);
  std::vector<std::string> model(static_cast<std::size_t>(grid.RowCount()) * 40);
  for (int round = 0; round < 400; ++round) {
    const int col = round * 7 % 40;
    const std::string text(static_cast<std::size_t>(round % 97),
                           static_cast<char>('a' + round % 26));
    grid.At(1, col) = text;
    model[40 + static_cast<std::size_t>(col)] = text;
  }
  ExpectCells(grid, model);
}

// A text no longer than RoomAt stays where the cell's text lies: the row's bytes do not move.
TEST(StringGrid, TextsWithinTheirRoomStayInPlace) {
  TStringGrid grid(nullptr);
  grid.At(1, 0) = "neighbour";
  grid.At(1, 1) = "0,12345678901234";
  EXPECT_EQ(grid.RoomAt(1, 1), 16u);
  grid.At(1, 1) = "1";  // shorter: the place keeps its room
  EXPECT_EQ(grid.RoomAt(1, 1), 16u);
  EXPECT_EQ(grid.RoomAt(1, 2), 0u);  // never written
  const char* neighbour = grid.At(1, 0).data();
  const char* place = grid.At(1, 1).data();
  grid.At(1, 1) = std::string(16, '7');
  EXPECT_EQ(grid.At(1, 1).data(), place);
  EXPECT_EQ(grid.At(1, 0).data(), neighbour);
  EXPECT_EQ(grid.At(1, 0), "neighbour");
  grid.At(1, 1) = std::string(17, '8');  // longer: a new place with room for it
  EXPECT_EQ(grid.RoomAt(1, 1), 17u);
  EXPECT_EQ(grid.At(1, 0), "neighbour");
}

TEST(StringGrid, ReshapeKeepsTheCellsThatStay) {
  TStringGrid grid(nullptr);
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) grid.At(r, c) = std::to_string(r * 10 + c);
  }
  grid.SetColCount(3);
  grid.SetRowCount(7);
  std::vector<std::string> model(21);
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 3; ++c)
      model[static_cast<std::size_t>(r) * 3 + c] = std::to_string(r * 10 + c);
  }
  ExpectCells(grid, model);
}

// Rows moved into one shared block keep their texts, give up those of the columns the command
// writes next, take the new texts in the room asked for and, written past it, go on on their
// own; a second move frees the block the rows have left.
TEST(StringGrid, RowsMovedIntoOneBlockKeepTheirTexts) {
  TStringGrid grid(nullptr);
  grid.SetRowCount(4);
  grid.SetColCount(5);
  std::vector<std::string> model(20);
  auto write = [&](int r, int c, const std::string& text) {
    grid.At(r, c) = text;
    model[static_cast<std::size_t>(r) * 5 + c] = text;
  };
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 5; ++c) write(r, c, std::string(static_cast<std::size_t>(r + c), 'a' + c));
  }
  for (int round = 0; round < 3; ++round) {
    TStringGrid::RowsRoom room = grid.PrepareRowsText(1, {12, 12, 12}, 2, 2);
    ExpectCells(grid, model);  // preparing changes nothing
    grid.UseRowsText(std::move(room));
    for (int r = 1; r < 4; ++r) {
      model[static_cast<std::size_t>(r) * 5 + 2].clear();
      model[static_cast<std::size_t>(r) * 5 + 3].clear();
    }
    ExpectCells(grid, model);
    for (int r = 1; r < 4; ++r) {
      write(r, 2, "12345");
      write(r, 3, std::to_string(round) + "-6789");
    }
    ExpectCells(grid, model);
    write(2, 4, std::string(100, 'z'));  // beyond the room: onto the heap
    write(3, 1, grid.At(3, 2));          // from the row's own bytes
    ExpectCells(grid, model);
  }
}

// Rows moved for a fill and then written whole: the new texts, in the room or past it, an empty
// one, and cells the fill leaves out, which end up empty; the columns kept keep their texts.
TEST(StringGrid, EmptiedRowsFilledWhole) {
  struct Fill {
    const char* name;
    bool forFill;  // moved with UseRowsTextForFill, else with UseRowsText
    std::vector<std::string> texts;
  };
  const Fill fills[] = {
      {"in the room", true, {"1", "-2,5", "333"}},
      {"the same after clearing", false, {"1", "-2,5", "333"}},
      {"past the room", true, {std::string(40, '7'), "8", "9"}},
      {"an empty text", true, {"1", "", "3"}},
      {"two of three", true, {"1", "2"}},
      {"none", true, {}},
  };
  for (const Fill& fill : fills) {
    SCOPED_TRACE(fill.name);
    TStringGrid grid(nullptr);
    grid.SetRowCount(3);
    grid.SetColCount(5);
    std::vector<std::string> model(15);
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 5; ++c) {
        grid.At(r, c) = model[static_cast<std::size_t>(r) * 5 + c] = std::string(4, 'a' + c);
      }
    }
    TStringGrid::RowsRoom room = grid.PrepareRowsText(1, {12, 12}, 1, 3);
    if (fill.forFill) {
      grid.UseRowsTextForFill(std::move(room));
    } else {
      grid.UseRowsText(std::move(room));
    }
    for (int r = 1; r < 3; ++r) {
      grid.FillEmptiedRow(r, 1, 3, [&](auto&& put) {
        for (const std::string& text : fill.texts) put(text);
      });
      for (std::size_t i = 0; i < 3; ++i) {
        model[static_cast<std::size_t>(r) * 5 + 1 + i] = i < fill.texts.size() ? fill.texts[i] : "";
      }
    }
    ExpectCells(grid, model);
    grid.At(2, 2) = std::string(30, 'q');  // the row goes on as any other
    model[12] = std::string(30, 'q');
    ExpectCells(grid, model);
  }
}

}  // namespace
