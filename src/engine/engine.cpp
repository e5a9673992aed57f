#include "engine/engine.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace falbrik {

Engine::Engine(Random& random) : random_(random) {}

void Engine::NewGame() {
  state_.gameEnded = false;
  ResetGame();
}

GameState Engine::BeginResume() {
  state_.gameEnded = false;
  StyleCells();
  return state_;
}

void Engine::FinishLoad(GameState loaded) {
  state_ = std::move(loaded);
  SetScoreInfo();
  PaintFallingPiece(state_.pieceColor);
}

void Engine::ShowBoard(bool visible) {
  SquareGrid& board = state_.boardSquares;
  for (int k = 0; k < board.size(); ++k) board.SetVisible(k, visible);
  state_.marks.boardWalked = true;
}

void Engine::NoteTextBuilt() { state_.marks.textBuilt = true; }

void Engine::NoteScoresRead(std::int16_t stoppedAt) { state_.marks.scoresReadTo = stoppedAt; }

void Engine::EndGame() { state_.gameEnded = true; }

bool Engine::TakeLabelChanges() { return std::exchange(state_.labels.changed, false); }

void Engine::OpenControls() {
  state_.boardSquares.ResetToDesign();
  state_.previewSquares.ResetToDesign();
  state_.labels = GameLabels{};
  state_.tickPeriod = kOpeningTickPeriod;
}

// The board is read and written only inside columns 1..10 and rows 1..25,
// whatever state a key or a loaded game has left the piece in.
bool Engine::Occupied(int column, int row) const {
  return column >= 1 && column <= kColumns && row >= 1 && row <= kRows && state_.board[column][row];
}

void Engine::Settle(int column, int row) {
  if (column >= 1 && column <= kColumns && row >= 1 && row <= kRows) state_.board[column][row] = true;
}

void Engine::Paint(int column, int row, Colour colour) {
  if (column >= 1 && column <= kColumns && row >= 1 && row <= kRows)
    state_.boardSquares.SetFill(coor(column, row), colour);
}

void Engine::SettleFallingPiece() {
  const int col = state_.pieceCol;
  const int row = state_.pieceRow;
  for (const PieceCell cell : PieceCells(col, row))
    if (state_.piece[cell.i][cell.j]) Settle(cell.column, cell.row);
}

void Engine::PaintFallingPiece(Colour colour) {
  const int col = state_.pieceCol;
  const int row = state_.pieceRow;
  for (const PieceCell cell : PieceCells(col, row))
    if (state_.piece[cell.i][cell.j]) Paint(cell.column, cell.row, colour);
}

void Engine::SetScoreText() {
  char buffer[16];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, state_.score).ptr;
  state_.labels.score.assign(buffer, end);
  state_.labels.changed = true;
}

void Engine::ErrorTrap() {
  for (int yy = kRows; yy >= 1; --yy)
    for (int xx = 1; xx <= kColumns; ++xx)
      if (state_.boardSquares.fill(coor(xx, yy)) == kWhite) state_.board[xx][yy] = false;
}

void Engine::StyleCells() {
  for (int k = 0; k < kPreviewSquares; ++k) {
    state_.previewSquares.SetBorder(k, kPreviewGrey);
    state_.previewSquares.SetSolid(k, true);
  }
  for (int k = 0; k < kBoardSquares; ++k) {
    state_.boardSquares.SetBorder(k, kWhite);
    state_.boardSquares.SetSolid(k, true);
  }
}

void Engine::ResetGame() {
  state_.nextPiece = {};
  state_.board = {};
  state_.score = 0;
  state_.level = 0;
  state_.labels.level = "0";
  state_.labels.changed = true;
  state_.linesCleared = 0;
  state_.linesMark = 0;
  for (int k = 0; k < kPreviewSquares; ++k) {
    state_.previewSquares.SetBorder(k, kPreviewGrey);
    state_.previewSquares.SetSolid(k, true);
    state_.previewSquares.SetFill(k, kPreviewGrey);
  }
  for (int k = 0; k < kBoardSquares; ++k) {
    state_.boardSquares.SetBorder(k, kWhite);
    state_.boardSquares.SetSolid(k, true);
    state_.boardSquares.SetFill(k, kWhite);
  }
  state_.nextType = 0;
  Coloring();
}

// Brings the next piece into play, draws a new next piece and shows it in
// the preview; ends the game when the entry squares are not all white.
bool Engine::Coloring() {
  state_.pieceType = state_.nextType;
  state_.pieceColor = state_.nextColor;
  const int nextType = static_cast<int>(std::floor(kPieceTypes * random_.Next())) + 1;
  state_.nextType = nextType;
  state_.pieceCol = 4;
  state_.pieceRow = 26;
  state_.rotation = 1;

  // Cell (10, 23) and all of rows 24 and 25.
  for (int k = coor(kColumns, 23); k <= coor(kColumns, kRows); ++k) {
    if (state_.boardSquares.fill(k) != kWhite) {
      state_.gameEnded = true;
      return false;
    }
  }

  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      state_.piece[i][j] = state_.nextPiece[i][j];
      state_.nextPiece[i][j] = false;
    }
  for (const MatrixCell& cell : OrientationCells(nextType, 1)) state_.nextPiece[cell.i][cell.j] = true;
  const Colour nextColour = PieceColour(nextType);
  state_.nextColor = nextColour;

  // Each preview square is set once to its final colour, so a square that
  // keeps its colour is not repainted.
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 3; ++j)
      state_.previewSquares.SetFill(PreviewIndex(i, j), state_.nextPiece[i][j] ? nextColour : kPreviewGrey);
  return true;
}

} // namespace falbrik
