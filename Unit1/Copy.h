// The Copy command: the worksheet onto the clipboard in the layout of the last paste.
#pragma once

#include <string>

#include "platform/StringGrid.h"

class WorkerPool;

// The worksheet as text: the extent from ScanExtent now; grid row 0 first when
// variablesPermuted, then rows 1 to usedRows; in each row the cells of columns 1 to usedCols
// joined by colSeparator, and rowSeparator after every row, the last one included (column 1
// is written even when usedCols is 0). Then every byte equal to the program's decimal
// separator, anywhere in the text, becomes clipboardDecimal when the two differ.
// Examples (tab, CR LF): cells 2 | 0.25 in a '.' locale with clipboardDecimal ',' ->
// "2\t0,25\r\n"; an empty worksheet -> ""; the same with variablesPermuted -> "X1\r\n".
std::string WorksheetText(const TStringGrid& grid);

// The text both copies write: for every grid row from cells.Top to cells.Bottom, the cells of
// columns cells.Left to cells.Right, each between two fieldQuote when the paste had quotes,
// joined by colSeparator, and rowSeparator after the row; cut
// at its first NUL; then every byte equal to the program's decimal separator becomes
// clipboardDecimal when the two differ. The rectangle must lie inside the grid.
std::string CellsText(const TStringGrid& grid, const TGridRect& cells);
// The same, the rows shared among the pool's threads.
std::string CellsText(const TStringGrid& grid, const TGridRect& cells, WorkerPool& pool);

// Replaces the whole clipboard contents by text as CF_TEXT.
void SetClipboardText(const std::string& text);
// The same, the text given to the clipboard without a copy.
void SetClipboardText(std::string&& text);

// Replaces the whole clipboard contents by WorksheetText as CF_TEXT and returns true. The grid
// is not changed; only usedRows and usedCols of the worksheet state are scanned afresh. When
// the extent is empty (cell (1, 1) is), the clipboard is not touched and the result is false.
// A clipboard that cannot be opened throws the platform's exception and keeps what it held.
bool CopyToClipboard(TStringGrid& grid);

// The status line after a Copy that found nothing to copy (Windows-1251):
// «Нечего копировать: таблица пуста.»
std::string NothingToCopyText();
