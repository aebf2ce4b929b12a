// What the commands and the user's edits changed in the worksheet, step by step, so that each
// change can be taken back (Undo) and done again (Redo).
//
// A step holds only the cells that changed, in one version at a time: while the step is done it
// holds the texts from before it, once undone the texts from after it, since undoing and
// redoing exchange the step's texts with the grid's. The texts are packed at half a byte per
// character of a number text (digits, ',', '.', '-', 'e'), one and a half for any other byte, and
// half a byte to end each cell; the texts of each grid row begin on a whole byte, so that rows
// are packed apart, by several threads. A step also keeps the worksheet fields of its other
// version.
//
// The steps together are held to a byte limit (64 MiB unless told otherwise): beyond it the
// step farthest from the present goes, the oldest undo step on a tie. The newest step always
// stays, so a single change can be taken back however large it is; it is never larger than one
// version of the grid's own texts. Twenty solves of the full 512 x 513 grid, every cell written
// with 14 significant digits, fit in the default limit.
//
// Examples:
//   BeginCommand; Clear on cells "1" "2"; EndCommand -> true, one step; Undo -> "1" "2" again
//   BeginCommand; a paste that failed and changed nothing; EndCommand -> false, no step
//   RecordCellEdit(row 1, col 1, previous "") after the user typed "5" -> one step
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Unit1/WorksheetState.h"
#include "platform/StringGrid.h"

class WorkerPool;

// The part of the worksheet state that an undo restores. The capacities never change after the
// form is created, and the matrix exists only during a solve.
struct UndoableFields {
  bool variablesPermuted = false;
  std::uint32_t usedRows = 0;
  std::uint32_t usedCols = 0;
  std::string rowSeparator;
  std::string colSeparator;
  char clipboardDecimal = ',';
  std::shared_ptr<const Verdict> verdict;  // shared, never changed: a step holds no copy
  std::string pasteNote;

  static UndoableFields Of(const WorksheetFields& state);
  // Exchanges these fields with the state's; never throws.
  void SwapWith(WorksheetFields& state) noexcept;
  // A change of one of these makes a command a step. The extent alone does not: every Solve
  // and Copy scans it afresh, and a solve that stops at a bad cell has changed nothing else.
  // Nor does the verdict, or the paste's note: it is on the cells, and a solve that changed none
  // of them judged the cells that the neighbouring steps hold, whose fields then carry it.
  bool SameRemembered(const UndoableFields& other) const;
  bool operator==(const UndoableFields&) const = default;
};

class UndoHistory {
 public:
  static constexpr std::size_t kDefaultByteLimit = std::size_t{64} << 20;

  // The rows of a full grid are copied and compared by the threads of pool (the program's pool
  // unless given).
  explicit UndoHistory(std::size_t byteLimit = kDefaultByteLimit);
  UndoHistory(std::size_t byteLimit, WorkerPool& pool);

  // Around a command: BeginCommand takes a flat copy of every cell and of the fields;
  // EndCommand compares and records one step when a cell or a remembered field differs. The
  // copy's memory is kept for the next command: a full grid's texts, a few megabytes, would
  // otherwise be fresh pages every time. EndCommand never throws: when memory runs out it gives
  // up the whole history rather than keep steps that no longer fit the grid.
  void BeginCommand(const TStringGrid& grid, const WorksheetFields& state);
  bool EndCommand(const TStringGrid& grid, const WorksheetFields& state) noexcept;

  // The user changed cell (row, col) in place; previous is the text it held. One step, unless
  // the text is the same. Never throws, like EndCommand.
  bool RecordCellEdit(const TStringGrid& grid, const WorksheetFields& state, int row, int col,
                      std::string_view previous) noexcept;

  // False when there is nothing to undo (redo). Either changes the grid and the state
  // completely or, when memory runs out, not at all and throws.
  bool Undo(TStringGrid& grid, WorksheetFields& state);
  bool Redo(TStringGrid& grid, WorksheetFields& state);

  std::size_t UndoCount() const { return done_; }
  std::size_t RedoCount() const { return steps_.size() - done_; }
  // The memory the steps hold, their packed texts and bookkeeping included.
  std::size_t ByteCount() const { return bytes_; }
  std::size_t ByteLimit() const { return byteLimit_; }
  void Clear() noexcept;

 private:
  // Consecutive changed cells, by their index in the grid's row-by-row order.
  struct Run {
    std::uint32_t first;
    std::uint32_t count;
  };
  struct Step {
    int rows = 0;  // the grid's shape when the step was recorded
    int cols = 0;
    std::vector<Run> runs;
    std::vector<unsigned char> texts;  // packed, in the order of the runs
    UndoableFields fields;
    std::size_t Bytes() const;
  };

  // One grid row's part of a step being recorded: the changed columns, the texts they held.
  struct RowChanges {
    std::vector<std::uint32_t> cols;
    std::vector<unsigned char> packed;
  };

  void Push(Step step);
  bool Exchange(Step& step, TStringGrid& grid, WorksheetFields& state);
  void Trim() noexcept;
  // Compares row r with its copy and packs the texts from before of the cells that differ.
  void CompareRow(const TStringGrid& grid, int r);
  // The rows' changes as one step's runs and texts.
  void Assemble(Step& step) const;

  std::size_t byteLimit_;
  WorkerPool* pool_;
  std::deque<Step> steps_;  // oldest first; steps_[0, done_) are done, the rest undone
  std::size_t done_ = 0;
  std::size_t bytes_ = 0;

  // The copy taken by BeginCommand: per grid row all its cell texts end to end, and where each
  // cell's text ends in its row's, by the cell's index.
  bool commandOpen_ = false;
  int snapshotRows_ = 0;
  int snapshotCols_ = 0;
  std::vector<std::string> snapshotTexts_;
  std::vector<std::uint32_t> snapshotEnds_;
  UndoableFields snapshotFields_;
  std::vector<RowChanges> changes_;  // by grid row, while EndCommand compares
};
