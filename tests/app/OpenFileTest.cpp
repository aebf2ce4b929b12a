// A system opened from a file, as `tavrel FILE` does at start: the file's text in its encodings
// goes into the worksheet as Paste puts the clipboard's there, and every refusal names the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "Unit1/OpenFile.h"
#include "Unit1/Startup.h"
#include "Unit1/Unit1.h"
#include "platform/Application.h"
#include "platform/Cp1251.h"
#include "platform/FileText.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Paths as the program's arguments hold them: UTF-8.
std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}
// ASCII as UTF-16 in little-endian order.
std::string Utf16Le(const std::string& ascii) {
  std::string bytes;
  for (const char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}
fs::path FromUtf8(const std::string& name) {
  return fs::path(std::u8string(name.begin(), name.end()));
}

class OpenFileTest : public NumberTextTest {
 protected:
  void SetUp() override {
    NumberTextTest::SetUp();
    StartUnits();
    Application->CreateForm(frmTavrel);
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("tavrel-open-" + std::to_string(random()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
    Application->DestroyForms();
    StopUnits();
    NumberTextTest::TearDown();
  }

  // The file's path after writing bytes to it.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const fs::path path = dir_ / FromUtf8(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return Utf8(path);
  }
  static TStringGrid& Grid() { return *frmTavrel->gdSistema; }

  fs::path dir_;
};

// The file's encodings as the terminal tool reads them, in either decimal locale: the cells hold
// the numbers' text, a minus in another form read as '-'.
TEST_F(OpenFileTest, ReadsTheSystemInEachEncoding) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"ASCII", "1 2 3\n4 -5 6,5\n"},
      {"UTF-8 with a minus sign",
       "1 2 3\n4 \xE2\x88\x92"
       "5 6,5\n"},
      {"UTF-8 with a mark",
       "\xEF\xBB\xBF"
       "1 2 3\r\n4 -5 6,5\r\n"},
      {"UTF-16 with a mark", "\xFF\xFE" + Utf16Le("1 2 3\n4 -5 6,5")},
      {"UTF-16 without a mark", Utf16Le("1 2 3\n4 -5 6,5")},
  };
  for (const char* locale : {",", "."}) {
    UseLocale(locale);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", locale " + locale);
      Grid().At(2, 2) = "";
      OpenSystemFile(*frmTavrel, Write("system.txt", c.bytes));
      ExpectNoBoxes();
      EXPECT_EQ(Grid().At(1, 3), "3");
      EXPECT_EQ(Grid().At(2, 2), "-5");
      EXPECT_EQ(Grid().At(2, 3), "6,5");
    }
  }
}

// Every refusal names the file, as given and in the user's characters, and leaves the worksheet
// as it was.
TEST_F(OpenFileTest, RefusalsNameTheFile) {
  OpenSystemFile(*frmTavrel, Write("kept.txt", "7 8 9\n1 2 3\n"));
  ExpectNoBoxes();
  const std::string missing = Utf8(dir_ / FromUtf8("нет.txt"));
  const std::string folder = Utf8(dir_);
  const struct {
    const char* what;
    std::string path;
    std::string message;  // with NAME for the path in «»
  } cases[] = {
      {"one row", Write("строка.txt", "1 2 3\n"), "Файл NAME содержит только одну строку чисел"},
      {"no numbers", Write("a.txt", "x y\n"), "Файл NAME не содержит чисел"},
      {"a ragged row", Write("b.txt", "1 2 3\n4 5\n"),
       "В файле NAME, строка 2: 2 числа, а в первой 3"},
      {"a bad field", Write("c.txt", "1 2 3\n4 x 6\n"),
       "В файле NAME, строка 2, поле 2: между числами стоит «x», а разделитель столбцов — "
       "пробел"},
      {"broken UTF-16",
       Write("d.txt", std::string("\xFF\xFE"
                                  "1\0"
                                  "2",
                                  5)),
       "Файл NAME: текст в UTF-16 повреждён (нечётное число байтов или непарный суррогат)"},
      {"no such file", missing, "Не удалось прочитать файл NAME"},
      {"\"-\", a file and not standard input", "-", "Не удалось прочитать файл NAME"},
      {"a folder", folder, "Не удалось прочитать файл NAME"},
      {"too long", Write("e.txt", std::string(kInputLimit + 1, ' ')),
       "Файл NAME длиннее 64 МиБ: это не система уравнений (в ней не более 512 строк по 513 "
       "чисел)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenSystemFile(*frmTavrel, c.path);
    std::string message = c.message;
    message.replace(message.find("NAME"), 4, "«" + c.path + "»");
    ExpectOneBox("Ошибка", message);
    EXPECT_EQ(Grid().At(1, 1), "7");
    EXPECT_EQ(Grid().At(2, 3), "3");
  }
}

}  // namespace
