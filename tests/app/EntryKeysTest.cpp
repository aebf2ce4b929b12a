// The grid's keys on the window in memory: the table of entry cases that the Qt and Windows
// windows run too (tests/support/EntryKeyCases.h), and every command's keys known to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Unit1/Startup.h"
#include "Unit1/Unit1.h"
#include "app/WindowCommands.h"
#include "platform/Application.h"
#include "platform/memory/MemoryFormWindow.h"
#include "tests/support/EntryKeyCases.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace entry_keys;

// Each test gets a fresh form, a memory window over it and the commands bound to both; the tests
// then press keys on the window and read the results back from the grid and its view.
class MemoryEntryKeysTest : public NumberTextTest {
 protected:
  void SetUp() override {
    NumberTextTest::SetUp();
    StartUnits();
    // The form has to exist before the next two lines, which dereference frmTavrel; the commands
    // in turn need the window.
    Application->CreateForm(frmTavrel);
    window = std::make_unique<platform::MemoryFormWindow>(*frmTavrel);
    commands = std::make_unique<WindowCommands>(*window, *frmTavrel, WorksheetState);
  }
  void TearDown() override {
    // Teardown runs in the reverse order of SetUp: the commands were built on the window and the
    // window on the form, so neither outlives what it was given.
    commands.reset();
    window.reset();
    Application->DestroyForms();
    StopUnits();
    NumberTextTest::TearDown();
  }

  static TfrmTavrel& Form() { return *frmTavrel; }
  static TStringGrid& Grid() { return *frmTavrel->gdSistema; }
  platform::MemoryGridView& View() const { return *window->ViewOf(&Grid()); }
  // Performs one input of a case. Text wins over a double click, and a double click over keys; a
  // doubleClickRow of 0 means there is none.
  void Do(const Input& input) const {
    if (input.text != nullptr) {
      window->Type(input.text);
    } else if (input.doubleClickRow > 0) {
      window->DoubleClick(Grid(), input.doubleClickRow, input.doubleClickCol);
    } else {
      window->Press(KeysOnOtherBackends(input.keys));
    }
  }
  // Translates the view's editor state into the table's own enum. A closed editor leaves the
  // switch and comes out as kNone.
  Editor EditorState() const {
    switch (View().Editor()) {
      case platform::CellEditor::kEntry:
        return Editor::kEntry;
      case platform::CellEditor::kInPlace:
        return Editor::kInPlace;
      case platform::CellEditor::kClosed:
        break;
    }
    return Editor::kNone;
  }
  // A missing focus becomes the text "none", so a step can expect it like a control's name.
  std::string FocusedControl() const {
    const TControl* focus = window->Focused();
    return focus != nullptr ? focus->Name : "none";
  }

  // Declared before the commands, so that the commands are destroyed first even without TearDown.
  std::unique_ptr<platform::MemoryFormWindow> window;
  std::unique_ptr<WindowCommands> commands;
};

TEST_F(MemoryEntryKeysTest, KeySequences) {
  EXPECT_EQ(window->Focused(), &Grid());  // the keyboard starts in the grid
  for (const KeyCase& c : KeyCases()) {
    SCOPED_TRACE(c.name);
    // All cases share one window, so the 4 x 3 block is emptied before each case fills in its own
    // cells.
    for (int r = 1; r <= 4; ++r) {
      for (int col = 1; col <= 3; ++col) Grid().At(r, col).clear();
    }
    for (const auto& [cell, text] : c.cells) Grid().At(cell.first, cell.second) = text;
    window->Focus(&Grid());
    View().SetCurrent({c.row, c.col});
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      SCOPED_TRACE(testing::Message() << "step " << i + 1);
      Do(step.input);
      const platform::GridCell current = View().Current();
      // For this marker the exact row is left open: the current cell only has to land below row 2.
      if (step.row == kAPageDown) {
        EXPECT_GT(current.row, 2);
      } else {
        EXPECT_EQ(current.row, step.row);
      }
      EXPECT_EQ(current.col, step.col);
      EXPECT_EQ(EditorState(), step.editor);
      EXPECT_EQ(FocusedControl(), step.focus);
      // A null sheet means that the step makes no claim about the cells' text.
      if (step.sheet != nullptr) {
        EXPECT_EQ(Sheet([](int r, int col) { return std::string(Grid().At(r, col)); }), step.sheet);
      }
      // After every step the selection must be exactly the current cell; Left is compared with the
      // column and Top with the row.
      EXPECT_TRUE(Grid().Selection.IsOneCell());
      EXPECT_EQ(Grid().Selection.Left, current.col);
      EXPECT_EQ(Grid().Selection.Top, current.row);
    }
    // Closes an editor the last step may have left open, so that it doesn't reach into the next
    // case.
    window->CancelEdit();
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

// Every key of the commands' table is one that each window knows; an unknown name binds
// nothing.
TEST_F(MemoryEntryKeysTest, EveryCommandKeyBinds) {
  // A second window without WindowCommands, so its list of bindings holds only what this test
  // adds.
  platform::MemoryFormWindow bare(*frmTavrel);
  for (const std::string_view keys : WindowCommands::CommandKeys()) {
    SCOPED_TRACE(keys);
    EXPECT_TRUE(bare.BindKey(keys, platform::KeyScope::kAnywhere, [] {}));
  }
  for (const char* unknown : {"Ctrl+Menu", "Hyper+V", "F25", "+", ""}) {
    SCOPED_TRACE(unknown);
    EXPECT_FALSE(bare.BindKey(unknown, platform::KeyScope::kAnywhere, [] {}));
  }
  // Equal counts show that the refused names left no entry behind.
  EXPECT_EQ(bare.Bindings().size(), WindowCommands::CommandKeys().size());
}

// Delete on a marked rectangle empties its cells as one step of undo, and only them.
TEST_F(MemoryEntryKeysTest, DeleteEmptiesTheMarkedCells) {
  // Each text spells its own position: row 2, column 3 holds "23".
  for (int r = 1; r <= 3; ++r) {
    for (int c = 1; c <= 3; ++c) Grid().At(r, c) = std::to_string(r * 10 + c);
  }
  // From row 1, column 2, one step right and one down mark rows 1 to 2 of columns 2 to 3: the
  // cells 12, 13, 22 and 23.
  View().SetCurrent({1, 2});
  EXPECT_TRUE(window->Press("Shift+Right"));
  EXPECT_TRUE(window->Press("Shift+Down"));
  const std::size_t steps = commands->History().UndoCount();
  EXPECT_TRUE(window->Press("Del"));
  const auto sheet = [] {
    return Sheet([](int r, int c) { return std::string(Grid().At(r, c)); });
  };
  // Rows are joined by "/", and "_" stands for an empty cell.
  EXPECT_EQ(sheet(), "11 _ _/21 _ _/31 32 33");
  EXPECT_EQ(commands->History().UndoCount(), steps + 1);
  EXPECT_TRUE(window->Press("Ctrl+Z"));
  EXPECT_EQ(sheet(), "11 12 13/21 22 23/31 32 33");
  EXPECT_TRUE(TakeBoxes().empty());
}

// Ctrl+A marks the whole extent, its first cell the focused one; a cell editor keeps the key.
TEST_F(MemoryEntryKeysTest, CtrlAMarksTheExtent) {
  for (int c = 1; c <= 3; ++c) Grid().At(1, c) = "1";
  Grid().At(2, 1) = "2";
  View().SetCurrent({5, 5});
  EXPECT_TRUE(window->Press("Ctrl+A"));
  // The rectangle reads left, top, right, bottom: three columns from row 1 and two rows from
  // column 1, though row 2 has text only in its first cell.
  EXPECT_EQ(Grid().Selection, (TGridRect{1, 1, 3, 2}));
  EXPECT_EQ(View().Current(), (platform::GridCell{1, 1}));
  window->EditCell(Grid(), 4, 4, "12");
  // False means the window did not take the key, and the editor is still open afterwards.
  EXPECT_FALSE(window->Press("Ctrl+A"));
  EXPECT_TRUE(window->IsEditingCell());
  window->CancelEdit();
  Form().bnOchistit->Click();
  View().SetCurrent({3, 3});
  EXPECT_TRUE(window->Press("Ctrl+A"));  // an empty extent: nothing more is marked
  EXPECT_EQ(Grid().Selection, (TGridRect{3, 3, 3, 3}));
}

}  // namespace
