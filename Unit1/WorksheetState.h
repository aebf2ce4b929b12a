// The state every command shares. It lives from the unit's start-up to its shut-down, longer
// than the main form.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct CoefficientMatrix;
struct Verdict;

// The worksheet's designed size: the most equations, and the most unknowns plus the right-hand
// side. The grid adds one fixed row of labels and one fixed column of equation numbers.
inline constexpr std::uint32_t kRowCapacity = 512;
inline constexpr std::uint32_t kColCapacity = 513;

struct WorksheetFields {
  std::uint32_t rowCapacity = kRowCapacity;  // data rows of the grid
  std::uint32_t colCapacity = kColCapacity;  // data columns: the unknowns and the right-hand side
  bool variablesPermuted = false;            // the header row shows a permuted column order
  std::uint32_t usedRows = 0;                // equations in use: grid rows 1 to usedRows
  std::uint32_t usedCols = 0;                // columns in use, the last being the right-hand side
  std::string rowSeparator;  // of the last successful paste; the copy writes it back
  std::string colSeparator;
  char clipboardDecimal = ',';
  char fieldQuote = '\0';  // written around every cell by the copy when the paste had it
  // What the paste read in a way the grid does not show (empty fields as 0): the status line's
  // text while no verdict replaces it. It is on the cells the paste wrote, so it goes with them,
  // and an undo step keeps the one of its state, as it keeps the verdict.
  std::string pasteNote;
  std::unique_ptr<CoefficientMatrix> matrix;  // only while a solve runs
  // The verdict on the solve the window's grid shows, kept by the Solve button from the solve's
  // outcome; null when the grid shows no solve (after a clear, a paste or an edit). An undo
  // step keeps the one of its state.
  std::shared_ptr<const Verdict> verdict;
};

extern WorksheetFields WorksheetState;

// Start-up: default separators ("\r\n", "\t") and the copy's decimal character taken from the
// number character table, which must be filled first. Also resets every other field.
void Unit1Initialization();
// Shut-down: releases a matrix that is left and the separator texts.
void Unit1Finalization();
