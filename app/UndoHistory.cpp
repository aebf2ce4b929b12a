/*
 * Records worksheet changes as steps and replays them by exchange. BeginCommand copies the texts
 * and fields, EndCommand compares row by row and packs the old texts of differing cells into one
 * step, and a single cell edit builds its step directly. Undo and Redo both go through Exchange,
 * which leaves the opposite version in the step, so one step serves both directions. Push and Trim
 * keep the history within its limit; bytes_ is a running sum that must follow each change to the
 * steps.
 */
#include "app/UndoHistory.h"

#include <array>
#include <utility>

#include "platform/WorkerPool.h"

namespace {

// Half-byte codes: the characters of number texts, then an escape that is followed by the two
// halves of any other byte, then the end of a cell's text.
constexpr std::string_view kPackedChars = "0123456789,.-e";
// The 14 characters above take codes 0 to 13, which leaves just 14 and 15 of a half byte for the
// two marks. Another packed character would collide with the escape.
constexpr unsigned kEscape = 14;
constexpr unsigned kEnd = 15;

// Maps a byte to its position in kPackedChars, or to -1 when it has to be escaped. The element
// type is signed for the sake of that -1.
constexpr std::array<signed char, 256> MakeCodes() {
  std::array<signed char, 256> codes{};
  for (auto& code : codes) code = -1;
  for (std::size_t i = 0; i < kPackedChars.size(); ++i) {
    codes[static_cast<unsigned char>(kPackedChars[i])] = static_cast<signed char>(i);
  }
  return codes;
}
constexpr std::array<signed char, 256> kCodes = MakeCodes();

// Appends half bytes to a vector, high half first. The text "1,5" becomes the codes 1, 10, 5, 15
// and so the bytes 0x1A 0x5F; an "X" (0x58) becomes 14, 5, 8. The second half goes into the
// vector's last byte, so nothing else may append to it between two calls.
class PackedWriter {
 public:
  explicit PackedWriter(std::vector<unsigned char>& out) : out_(out) {}

  void PutText(std::string_view text) {
    for (const char ch : text) {
      const auto byte = static_cast<unsigned char>(ch);
      const int code = kCodes[byte];
      if (code >= 0) {
        Put(static_cast<unsigned>(code));
      } else {
        Put(kEscape);
        Put(byte >> 4);
        Put(byte & 15u);
      }
    }
    Put(kEnd);
  }

  // The next text begins on a whole byte.
  void AlignToByte() { high_ = true; }

 private:
  void Put(unsigned half) {
    if (high_) {
      out_.push_back(static_cast<unsigned char>(half << 4));
    } else {
      out_.back() = static_cast<unsigned char>(out_.back() | half);
    }
    high_ = !high_;
  }

  std::vector<unsigned char>& out_;
  bool high_ = true;
};

// Reads back what PackedWriter wrote. It checks no bounds: the caller must ask for exactly as many
// texts as were written and align at the same places.
class PackedReader {
 public:
  explicit PackedReader(const std::vector<unsigned char>& in) : in_(in) {}

  void GetText(std::string& text) {
    text.clear();
    for (;;) {
      const unsigned code = Get();
      if (code == kEnd) return;
      if (code == kEscape) {
        // The high half is read in a statement of its own because the operands of | have no fixed
        // order of evaluation.
        const unsigned high = Get();
        text.push_back(static_cast<char>((high << 4) | Get()));
      } else {
        text.push_back(kPackedChars[code]);
      }
    }
  }

  // Rounds an odd position up to the next whole byte: 3 becomes 4, and 4 stays.
  void AlignToByte() { half_ += half_ % 2; }

 private:
  unsigned Get() {
    const unsigned char byte = in_[half_ / 2];
    const unsigned half = (half_ % 2 == 0) ? byte >> 4 : byte & 15u;
    ++half_;
    return half;
  }

  const std::vector<unsigned char>& in_;
  std::size_t half_ = 0;
};

// Heap bytes of a text; a short one lives inside the string object.
std::size_t HeapBytes(const std::string& text) {
  return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

// Cells below which the threads would take longer to start than to copy or compare them.
constexpr std::uint64_t kMinCellsPerPart = 4096;

}  // namespace

// The values are matched to the members by position, so this list must keep the order of their
// declaration.
UndoableFields UndoableFields::Of(const WorksheetFields& state) {
  return {state.variablesPermuted, state.usedRows,         state.usedCols, state.rowSeparator,
          state.colSeparator,      state.clipboardDecimal, state.verdict,  state.pasteNote};
}

void UndoableFields::SwapWith(WorksheetFields& state) noexcept {
  std::swap(variablesPermuted, state.variablesPermuted);
  std::swap(usedRows, state.usedRows);
  std::swap(usedCols, state.usedCols);
  rowSeparator.swap(state.rowSeparator);
  colSeparator.swap(state.colSeparator);
  std::swap(clipboardDecimal, state.clipboardDecimal);
  verdict.swap(state.verdict);
  pasteNote.swap(state.pasteNote);
}

bool UndoableFields::SameRemembered(const UndoableFields& other) const {
  return variablesPermuted == other.variablesPermuted && rowSeparator == other.rowSeparator &&
         colSeparator == other.colSeparator && clipboardDecimal == other.clipboardDecimal;
}

// Counts capacities, not sizes, which is why texts are shrunk before a step is stored. A stored
// step has to give the same figure when it is removed as when it was added, or bytes_ drifts.
std::size_t UndoHistory::Step::Bytes() const {
  return sizeof(Step) + runs.capacity() * sizeof(Run) + texts.capacity() +
         HeapBytes(fields.rowSeparator) + HeapBytes(fields.colSeparator) +
         HeapBytes(fields.pasteNote);
}

UndoHistory::UndoHistory(std::size_t byteLimit) : UndoHistory(byteLimit, WorkerPool::Shared()) {}

UndoHistory::UndoHistory(std::size_t byteLimit, WorkerPool& pool)
    : byteLimit_(byteLimit), pool_(&pool) {}

void UndoHistory::BeginCommand(const TStringGrid& grid, const WorksheetFields& state) {
  // Closed until the copy is complete: if copying throws, the next EndCommand finds no open
  // command and records nothing.
  commandOpen_ = false;
  snapshotRows_ = grid.RowCount();
  snapshotCols_ = grid.ColCount();
  const auto rows = static_cast<std::size_t>(snapshotRows_);
  const auto cols = static_cast<std::size_t>(snapshotCols_);
  snapshotTexts_.resize(rows);
  snapshotEnds_.resize(rows * cols);
  const unsigned parts = PartsFor(*pool_, std::uint64_t{rows} * cols, kMinCellsPerPart);
  // Each row writes just its own string and its own slice of snapshotEnds_, both sized beforehand,
  // so the threads need no lock.
  ForEachRow(*pool_, parts, static_cast<std::uint32_t>(rows), [&](std::uint32_t r) {
    std::string& texts = snapshotTexts_[r];
    const int row = static_cast<int>(r);
    std::size_t total = 0;
    for (int c = 0; c < snapshotCols_; ++c) total += grid.Text(row, c).size();
    texts.clear();
    texts.reserve(total);
    std::uint32_t* ends = snapshotEnds_.data() + r * cols;
    for (int c = 0; c < snapshotCols_; ++c) {
      texts += grid.Text(row, c);
      // Offsets within the row: the cells "1", "", "25" give the ends 1, 1, 3, and a cell starts
      // where the one before it ends.
      ends[c] = static_cast<std::uint32_t>(texts.size());
    }
  });
  snapshotFields_ = UndoableFields::Of(state);
  commandOpen_ = true;
}

// Touches only this row's entry in changes_, so rows can be compared in parallel. The vectors are
// cleared but keep their memory for later commands, and the fresh writer starts the row's texts on
// a whole byte.
void UndoHistory::CompareRow(const TStringGrid& grid, int r) {
  RowChanges& changes = changes_[static_cast<std::size_t>(r)];
  changes.cols.clear();
  changes.packed.clear();
  const std::string& texts = snapshotTexts_[static_cast<std::size_t>(r)];
  const std::uint32_t* ends = snapshotEnds_.data() + static_cast<std::size_t>(r) * snapshotCols_;
  PackedWriter writer(changes.packed);
  std::uint32_t start = 0;
  for (int c = 0; c < snapshotCols_; ++c) {
    const std::string_view before(texts.data() + start, ends[c] - start);
    start = ends[c];
    if (grid.Text(r, c) == before) continue;
    changes.cols.push_back(static_cast<std::uint32_t>(c));
    writer.PutText(before);
  }
}

// Walks the rows in ascending order, so that runs and packed texts come out in the same order, as
// Exchange expects.
void UndoHistory::Assemble(Step& step) const {
  std::size_t total = 0;
  for (const RowChanges& changes : changes_) total += changes.packed.size();
  step.texts.reserve(total);
  const auto cols = static_cast<std::uint32_t>(step.cols);
  for (std::uint32_t r = 0; r < changes_.size(); ++r) {
    const RowChanges& changes = changes_[r];
    for (const std::uint32_t col : changes.cols) {
      const std::uint32_t index = r * cols + col;
      // A run may cross the end of a row: with 514 columns, row 1 column 513 is index 1027 and row
      // 2 column 0 is 1028, which extends the same run.
      if (!step.runs.empty() && step.runs.back().first + step.runs.back().count == index) {
        ++step.runs.back().count;
      } else {
        step.runs.push_back({index, 1});
      }
    }
    step.texts.insert(step.texts.end(), changes.packed.begin(), changes.packed.end());
  }
}

bool UndoHistory::EndCommand(const TStringGrid& grid, const WorksheetFields& state) noexcept {
  if (!commandOpen_) return false;
  commandOpen_ = false;
  bool recorded = false;
  try {
    if (grid.RowCount() != snapshotRows_ || grid.ColCount() != snapshotCols_) {
      Clear();  // the steps no longer fit the grid
    } else {
      changes_.resize(static_cast<std::size_t>(snapshotRows_));
      const unsigned parts =
          PartsFor(*pool_, std::uint64_t{static_cast<std::uint32_t>(snapshotRows_)} * snapshotCols_,
                   kMinCellsPerPart);
      ForEachRow(*pool_, parts, static_cast<std::uint32_t>(snapshotRows_),
                 [&](std::uint32_t r) { CompareRow(grid, static_cast<int>(r)); });
      Step step;
      step.rows = snapshotRows_;
      step.cols = snapshotCols_;
      Assemble(step);
      // A step may hold no runs at all, when just a remembered field such as a separator changed.
      if (!step.runs.empty() || !UndoableFields::Of(state).SameRemembered(snapshotFields_)) {
        step.runs.shrink_to_fit();
        step.texts.shrink_to_fit();
        // The copy's fields can be moved out since the command is closed and the next BeginCommand
        // fills them anew.
        step.fields = std::move(snapshotFields_);
        Push(std::move(step));
        recorded = true;
      }
    }
  } catch (...) {
    // The grid may already hold changes that no step describes, so the older steps could not be
    // applied correctly any more.
    Clear();
    recorded = false;
  }
  return recorded;
}

bool UndoHistory::RecordCellEdit(const TStringGrid& grid, const WorksheetFields& state, int row,
                                 int col, std::string_view previous) noexcept {
  if (col < 0 || col >= grid.ColCount() || row < 0 || row >= grid.RowCount()) return false;
  if (grid.At(row, col) == previous) return false;
  try {
    Step step;
    step.rows = grid.RowCount();
    step.cols = grid.ColCount();
    // In a grid of 514 columns, row 2 column 3 has index 2 * 514 + 3 = 1031.
    step.runs.push_back({static_cast<std::uint32_t>(row * step.cols + col), 1});
    PackedWriter(step.texts).PutText(previous);
    step.texts.shrink_to_fit();
    // These are the fields as they stand at this call, and undoing the edit returns to them.
    step.fields = UndoableFields::Of(state);
    Push(std::move(step));
    return true;
  } catch (...) {
    Clear();
    return false;
  }
}

bool UndoHistory::Undo(TStringGrid& grid, WorksheetFields& state) {
  if (done_ == 0) return false;
  // done_ moves only after a successful exchange, so an exception leaves the history as it was. On
  // false the history has been emptied and done_ is already 0.
  if (!Exchange(steps_[done_ - 1], grid, state)) return false;
  --done_;
  Trim();
  return true;
}

bool UndoHistory::Redo(TStringGrid& grid, WorksheetFields& state) {
  if (done_ == steps_.size()) return false;
  if (!Exchange(steps_[done_], grid, state)) return false;
  ++done_;
  // The exchanged step may now hold longer texts than before, so the limit is checked again.
  Trim();
  return true;
}

// Leaves an open command alone: its copy stays valid, and EndCommand can still record it as the
// first step of the emptied history.
void UndoHistory::Clear() noexcept {
  steps_.clear();
  done_ = 0;
  bytes_ = 0;
}

void UndoHistory::Push(Step step) {
  // A new change starts from the present state, so the undone steps, which lead on from that state
  // another way, are dropped.
  while (steps_.size() > done_) {
    bytes_ -= steps_.back().Bytes();
    steps_.pop_back();
  }
  // Measured before the move empties the step, and added only once push_back has succeeded.
  const std::size_t bytes = step.Bytes();
  steps_.push_back(std::move(step));
  ++done_;
  bytes_ += bytes;
  Trim();
}

// Swaps the step's texts and fields with those of the grid and state, in two phases: first
// whatever may throw, working on local copies and reserving room, then the writing. Keep new work
// that can fail in the first phase, or a failure could leave the grid half changed.
bool UndoHistory::Exchange(Step& step, TStringGrid& grid, WorksheetFields& state) {
  if (grid.RowCount() != step.rows || grid.ColCount() != step.cols) {
    Clear();  // the grid was reshaped under the history; its steps cannot be applied
    return false;
  }
  const std::size_t stepBytes = step.Bytes();
  const int cols = step.cols;
  auto cellAt = [&](std::uint32_t index) {
    return grid.At(static_cast<int>(index / cols), static_cast<int>(index % cols));
  };
  // Everything that may fail comes first: the grid's present texts packed, the step's ones
  // unpacked into fresh strings.
  std::vector<unsigned char> present;
  present.reserve(step.texts.size());
  // Each row's texts begin on a whole byte.
  auto rowOf = [cols](std::uint32_t index) { return index / static_cast<std::uint32_t>(cols); };
  PackedWriter writer(present);
  std::size_t count = 0;
  std::uint32_t lastRow = 0;
  for (const Run& run : step.runs) {
    for (std::uint32_t i = run.first; i < run.first + run.count; ++i) {
      // The alignment must fall wherever the row changes, even inside a run, because CompareRow
      // packed each row apart. At the very start it has no effect.
      if (rowOf(i) != lastRow) writer.AlignToByte();
      lastRow = rowOf(i);
      writer.PutText(cellAt(i));
    }
    count += run.count;
  }
  present.shrink_to_fit();
  std::vector<std::string> restored(count);
  PackedReader reader(step.texts);
  std::size_t k = 0;
  lastRow = 0;
  for (const Run& run : step.runs) {
    for (std::uint32_t i = run.first; i < run.first + run.count; ++i) {
      // Skips the unused half byte at the same row changes where the writer left one.
      if (rowOf(i) != lastRow) reader.AlignToByte();
      lastRow = rowOf(i);
      reader.GetText(restored[k++]);
    }
  }
  // Room in every row for the texts it takes back, so that writing them cannot fail.
  std::vector<std::size_t> rowBytes(static_cast<std::size_t>(step.rows));
  k = 0;
  for (const Run& run : step.runs) {
    for (std::uint32_t i = run.first; i < run.first + run.count; ++i) {
      // The added one also makes a row that takes back only empty texts count as touched, so it is
      // not passed over below.
      rowBytes[i / static_cast<std::uint32_t>(cols)] += restored[k++].size() + 1;
    }
  }
  for (std::size_t r = 0; r < rowBytes.size(); ++r) {
    if (rowBytes[r] != 0) grid.ReserveRowText(static_cast<int>(r), rowBytes[r]);
  }

  // From here on nothing throws.
  k = 0;
  for (const Run& run : step.runs) {
    for (std::uint32_t i = run.first; i < run.first + run.count; ++i) cellAt(i) = restored[k++];
  }
  // After an undo the step holds the fields from after the change, ready for a redo.
  step.fields.SwapWith(state);
  step.texts = std::move(present);
  // With a sum of 1000 and a step that grows from 200 to 260 bytes, the new sum is 1060.
  bytes_ = bytes_ - stepBytes + step.Bytes();
  return true;
}

// With 5 steps of which 3 are done, the distances are 3 and 2, so the oldest goes; at 2 and 2 the
// tie takes the oldest again; at 1 and 2 the last undone step goes. Two or more steps remain at
// each removal, so the first branch has at least one done step and done_ cannot fall below zero.
void UndoHistory::Trim() noexcept {
  while (bytes_ > byteLimit_ && steps_.size() > 1) {
    const std::size_t undoDistance = done_;
    const std::size_t redoDistance = steps_.size() - done_;
    if (undoDistance >= redoDistance) {
      bytes_ -= steps_.front().Bytes();
      steps_.pop_front();
      --done_;
    } else {
      bytes_ -= steps_.back().Bytes();
      steps_.pop_back();
    }
  }
}
