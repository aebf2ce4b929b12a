/*
 * Test fixtures that run the code on in-memory platform backends and catch the message boxes it
 * shows. Setup fixes the floating-point mode, locale and number table, and teardown fails the test
 * for any box not taken by then. The worksheet fixture wraps this: its setup runs the base first,
 * its teardown last.
 */
#include "tests/support/TestSupport.h"

#include "Preobrazovaniechisel/NumberChars.h"
#include "Unit1/CoefficientMatrix.h"
#include "Unit1/MatrixLoad.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "platform/Cp1251.h"
#include "platform/FloatingPoint.h"

std::string Cp(const std::string& utf8) {
  return cp1251::FromUtf8Text(utf8);
}

NumberTextTest::NumberTextTest(std::string localeSeparator)
    : localeSeparator_(std::move(localeSeparator)) {}

void NumberTextTest::SetUp() {
  SetExtendedPrecision();
  UseLocale(localeSeparator_);
}

void NumberTextTest::TearDown() {
  ExpectNoBoxes();
}

void NumberTextTest::UseLocale(const std::string& separator, bool readable) {
  // The locale must be in place before InitNumberChars, or the table would keep the old separator.
  platform_.locale = platform::FixedLocale(separator, readable);
  InitNumberChars();
}

std::vector<platform::RecordingMessageBox::Box> NumberTextTest::TakeBoxes() {
  auto boxes = std::move(platform_.messageBox.boxes);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
  platform_.messageBox.boxes.clear();
  return boxes;
}

void NumberTextTest::ExpectOneBox(const std::string& caption, const std::string& text) {
  const auto boxes = TakeBoxes();
  // Stops only this helper, before boxes[0] is read; the calling test runs on.
  ASSERT_EQ(boxes.size(), 1u) << "expected one box: " << text;
  EXPECT_EQ(boxes[0].caption, Cp(caption));
  EXPECT_EQ(boxes[0].text, Cp(text)) << cp1251::ToUtf8(boxes[0].text);
}

void NumberTextTest::ExpectNoBoxes() {
  for (const auto& box : TakeBoxes()) {
    ADD_FAILURE() << "unexpected box " << cp1251::ToUtf8(box.caption) << ": "
                  << cp1251::ToUtf8(box.text);
  }
}

void WorksheetTest::SetUp() {
  NumberTextTest::SetUp();
  Unit1Initialization();
  // Row 0 and column 0 hold headers, so 512 data rows make 513.
  grid.SetRowCount(1 + static_cast<int>(kRowCapacity));
  grid.SetColCount(1 + static_cast<int>(kColCapacity));
  PrepareWorksheet(grid);
}

void WorksheetTest::TearDown() {
  ReleaseMatrix();
  NumberTextTest::TearDown();
}

void WorksheetTest::SetRow(int r, std::initializer_list<const char*> texts) {
  int c = 1;
  for (const char* text : texts) grid.At(r, c++) = text;
}

std::vector<std::string> WorksheetTest::RowTexts(int r, int count) const {
  std::vector<std::string> texts;
  for (int c = 1; c <= count; ++c) texts.push_back(grid.At(r, c));
  return texts;
}

std::vector<std::string> WorksheetTest::Snapshot() const {
  std::vector<std::string> cells;
  for (int r = 0; r < grid.RowCount(); ++r) {
    // Row by row, headers included: cell (r, c) lands at r * ColCount() + c.
    for (int c = 0; c < grid.ColCount(); ++c) cells.push_back(grid.At(r, c));
  }
  return cells;
}
