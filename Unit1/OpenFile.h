// A system opened from a file, as `tavrel FILE` asks: the file's text goes into the worksheet as
// Paste puts the clipboard's there, under the terminal tool's rules for reading it (its
// encodings, its limit), and the messages name the file.
#pragma once

#include <string>

class TfrmTavrel;
class WorkerPool;

// path is as platform::ProgramArguments gives it (UTF-8 on Windows). On failure one error box
// names the file and nothing changes. Examples: a file "1 2 3\n4 5 6" -> a 2 x 3 worksheet;
// a file of one row -> "Файл «a.txt» содержит только одну строку чисел"; no such file ->
// "Не удалось прочитать файл «a.txt»".
void OpenSystemFile(TfrmTavrel& form, const std::string& path, WorkerPool& pool);
void OpenSystemFile(TfrmTavrel& form, const std::string& path);
