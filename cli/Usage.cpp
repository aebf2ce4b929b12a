/*
 * Builds the help text in one string: synopsis, purpose, the options and the exit codes, with a
 * blank line before and after the options. UsageText walks the option table in order and
 * AppendOption lays out each row in two columns, names on the left and text on the right. Line
 * breaks inside the strings are set by hand, as nothing here wraps long lines.
 */
#include "cli/Usage.h"

#include <string_view>

namespace {

// Both views point at string literals, so a row owns nothing. The text has no final line break:
// AppendOption adds it, and one here would print an extra line of blanks.
struct OptionHelp {
  std::string_view names;
  std::string_view text;  // a line break continues it under the text's column
};

constexpr std::string_view kSynopsis = "Использование: tavrel-solve [ПАРАМЕТР]... [--] [ФАЙЛ]\n";

constexpr std::string_view kPurpose =
    "Решает систему линейных уравнений, записанную в ФАЙЛЕ (или на стандартном вводе,\n"
    "если ФАЙЛ не указан или равен «-») как блок чисел из электронной таблицы или\n"
    "текстового редактора, и выводит приведённую систему в том же формате.\n"
    "Текст в UTF-8 или в UTF-16 (с меткой порядка байтов) выводится в той же кодировке,\n"
    "любой другой читается и выводится байт в байт как Windows-1251.\n";

// Rows are printed in this order. The table does not drive parsing: a new option also needs its
// branch in ParseArguments in cli/main.cpp.
constexpr OptionHelp kOptions[] = {
    {"--sort", "вернуть переменные в порядок X1, X2, ..."},
    {"--stable",
     "решать методом Гаусса с выбором главного элемента (частичный выбор\n"
     "по столбцу в уравновешенной степенями двойки системе, допуск\n"
     "max(N, C) * 2^-52): приведённая форма, столбцы не переставляются"},
    {"--exact",
     "решать точно, в рациональных числах: числа читаются такими, как\n"
     "записаны, приведённая форма точная, каждое значение выводится\n"
     "ближайшим к точному числом с 14 значащими цифрами; столбцы\n"
     "не переставляются"},
    {"--fractions",
     "с --exact: значение, которое является короткой дробью (числитель\n"
     "и знаменатель до 15 цифр), вывести как p/q; такой текст для\n"
     "чтения, обратно он не вставляется"},
    {"--general",
     "вместо приведённой системы вывести общее решение x = x0 + t1*v1 + ...:\n"
     "строка заголовка X, x0, t1 (X2), ... и по строке на неизвестную;\n"
     "свободные неизвестные — по оценке решения; если решений нет, её\n"
     "сообщение на stderr и код 1"},
    {"--least-squares",
     "вместо приведённой системы вывести решение по методу наименьших\n"
     "квадратов наименьшей длины (наилучшее приближение, а не решение,\n"
     "если система несовместна): заголовок X, x и по строке на неизвестную"},
    {"--report",
     "после результата вывести на stderr оценку решения, по строке\n"
     "«ключ: значение»: result (unique, none, infinite или empty), rank,\n"
     "unknowns, free, contradictions, residual, condition, condition-of,\n"
     "digits, uncertain и строки warning; с --least-squares residual —\n"
     "относительная невязка |Ax - b| / |b|, и residuals — невязка\n"
     "каждого уравнения (Ax - b), через пробел"},
    {"--quiet",
     "не выводить на stderr предупреждения оценки; без --report и --quiet\n"
     "они выводятся строками «tavrel-solve: предупреждение: ...»"},
    {"--help", "показать эту справку (также -h и /?)"},
    {"--version", "показать версию"},
    {"--", "дальше только ФАЙЛ, даже если он начинается с «-»"},
};

// Has to agree with the statuses that Run and its helpers return in cli/main.cpp; Print, for
// example, gives 2 when the result cannot be written.
constexpr std::string_view kExitStatus =
    "Коды завершения: 0 - решено (при любой оценке); 1 - сообщение об ошибке\n"
    "(выводится на stderr; с --report за ним следует оценка);\n"
    "2 - неверные аргументы, ввод не читается или не может быть системой, вывод или\n"
    "оценка не записаны.\n";

constexpr std::size_t kIndent = 2;
// Names of up to 11 bytes share a line with their text: --fractions ends at 2 + 11 = 13, which
// leaves one space, while --least-squares ends at 17 and gets its text below.
constexpr std::size_t kTextColumn = 14;

void AppendOption(std::string& out, const OptionHelp& option) {
  out.append(kIndent, ' ');
  out += option.names;
  // Counts bytes, which equal columns only while the names stay ASCII.
  const std::size_t used = kIndent + option.names.size();
  if (used < kTextColumn) {
    out.append(kTextColumn - used, ' ');
  } else {
    out += '\n';  // a name that reaches the text's column has its text below it
    out.append(kTextColumn, ' ');
  }
  // Going byte by byte is fine for UTF-8, where a line break's byte never occurs inside a longer
  // character.
  for (const char c : option.text) {
    out += c;
    if (c == '\n') out.append(kTextColumn, ' ');
  }
  out += '\n';
}

}  // namespace

std::string UsageText() {
  std::string out(kSynopsis);
  out += kPurpose;
  out += '\n';
  for (const OptionHelp& option : kOptions) AppendOption(out, option);
  // The last option has already ended its line, so this makes the blank one.
  out += '\n';
  out += kExitStatus;
  return out;
}
