// The Paste command: a block of numbers from the clipboard text into the grid, its separators
// and decimal character learned from the text.
#pragma once

#include <string_view>

#include "Unit1/PasteMessages.h"
#include "platform/StringGrid.h"

// Reads the clipboard text (up to its first NUL) and fills grid rows 1 to rows, columns 1 to
// cols, with the rows * cols numbers of the text in reading order, each cell taking the
// number's text as it stands; a text that holds more numbers than that is refused. The layout
// comes from the text:
// - text before the first number is ignored; the separator between two numbers is the bytes
//   between them, less the '+' characters directly before a number of two or more bytes;
// - colSep is the first separator; the first one that differs from it is rowSep and ends the
//   first row, whose numbers give cols (3 to colCapacity);
// - rows (2 to rowCapacity) is 1, plus each rowSep found from the second row's first number
//   plus rowSep's length on, plus 1 when a number follows the last rowSep found;
// - clipboardDecimal becomes the first ',' or '.' of the first filled number that holds one,
//   and stays as it was when none does;
// - a text that begins with a header as Copy writes it (see ScanTextHeader) whose labels are
//   X1 to Xcols in some order, with the block's column separator between them and its row
//   separator after them, is read with it: the labels go into the header row, and
//   variablesPermuted is set when they are not in order. Any other text is read from its start.
// On success the worksheet is cleared first, then filled, and rowSeparator, colSeparator,
// usedRows, usedCols and clipboardDecimal are stored. On failure one error box tells why and
// nothing changes, neither the grid nor the worksheet state. A paste that succeeds asks the view
// to show cell (1, 1). The clipboard is closed on every way out; one that cannot be opened
// throws the platform's exception.
// Examples:
//   "2\t1\t5\r\n1\t-1,5\t0,5\r\n" -> 2 x 3, rowSep "\r\n", colSep "\t", decimal ','
//   "1.5 2 3\n4 5 6\n7 8 9"       -> 3 x 3, rowSep "\n", colSep " ", decimal '.'
//   "1\t+23\t45\r\n6\t7\t8\r\n"   -> 2 x 3, cell (1, 2) holds "23"
//   "1\t2\t3\r\n"                 -> "Буфер обмена содержит только одну строку чисел"
//   "1\t2\t3\r\n4\t5\r\n"         -> "Буфер обмена содержит непрямоугольную матрицу"
//   "1\t2\t3\r\n4\t5\t6\t7\r\n"    -> the same: the 7 would be lost
//   "X2\tX1\tX3\r\n1\t0\t2\r\n0\t1\t1\r\n" -> 2 x 3, header X2 X1 X3, variablesPermuted
void PasteFromClipboard(TStringGrid& grid);

class WorkerPool;
// The same, with the cells filled by the threads of pool.
void PasteFromClipboard(TStringGrid& grid, WorkerPool& pool);
// The same for a text held elsewhere, as the clipboard would hold it (Windows-1251, up to its
// first NUL), the messages naming source.
void PasteText(TStringGrid& grid, std::string_view text, const TextSource& source,
               WorkerPool& pool);
