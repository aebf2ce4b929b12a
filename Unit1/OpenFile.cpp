#include "Unit1/OpenFile.h"

#include <utility>

#include "Unit1/Paste.h"
#include "Unit1/PasteMessages.h"
#include "Unit1/Unit1.h"
#include "Unit1/WorksheetState.h"
#include "platform/Cp1251.h"
#include "platform/FileText.h"
#include "platform/InputText.h"
#include "platform/ShowError.h"
#include "platform/WorkerPool.h"

namespace {

void Fail(const std::string& utf8Message) {
  const std::string message = cp1251::FromUtf8Text(utf8Message);
  ShowError(message.c_str(), nullptr);
}

// The text of the file, or an error box and false.
bool ReadSystemFile(const std::string& path, const std::string& quoted, InputText& input) {
  InputBytes bytes;
  // "-" is a file's name here, not standard input: a window started from a terminal would wait
  // for the end of what is typed there.
  switch (ReadFileText(path == "-" ? "./-" : path, bytes)) {
    case ReadOutcome::kRead:
      break;
    case ReadOutcome::kUnreadable:
      Fail("Не удалось прочитать файл " + quoted);
      return false;
    case ReadOutcome::kTooLong:
      Fail("Файл " + quoted + " длиннее " + std::to_string(kInputLimit >> 20) +
           " МиБ: это не система уравнений (в ней не более 512 строк по 513 чисел)");
      return false;
  }
  input = ReadInputText(std::move(bytes));
  if (input.malformed) {
    Fail("Файл " + quoted +
         ": текст в UTF-16 повреждён (нечётное число байтов или непарный суррогат)");
    return false;
  }
  return true;
}

}  // namespace

void OpenSystemFile(TfrmTavrel& form, const std::string& path) {
  OpenSystemFile(form, path, WorkerPool::Shared());
}

void OpenSystemFile(TfrmTavrel& form, const std::string& path, WorkerPool& pool) {
  InputText input;
  if (!ReadSystemFile(path, "«" + path + "»", input)) return;
  const TextSource source{TextSource::kFile, cp1251::FromUtf8Text(path)};
  PasteText(*form.gdSistema, input.ClipboardText(), source, pool);
  ShowWorksheetVerdict(form, WorksheetState);
}
