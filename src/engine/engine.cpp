#include "engine/engine.h"

#include <charconv>
#include <cmath>

namespace falbrik {

Engine::Engine(PublicVars& vars, GameScreenVars& screen, GameView& view, Random& random)
    : vars_(vars), screen_(screen), view_(view), random_(random), board_(kBoardSquares, kWhite, kWhite),
      preview_(kPreviewSquares, kPreviewGrey, kPreviewGrey) {}

void Engine::OpenControls() {
  board_.ResetToDesign();
  preview_.ResetToDesign();
  labels_ = GameLabels{};
  tickPeriod_ = kOpeningTickPeriod;
}

// The board is read and written only inside columns 1..10 and rows 1..25,
// whatever state a key or a loaded game has left the piece in.
bool Engine::Occupied(int column, int row) const {
  return column >= 1 && column <= kColumns && row >= 1 && row <= kRows && vars_.board[column][row];
}

void Engine::Settle(int column, int row) {
  if (column >= 1 && column <= kColumns && row >= 1 && row <= kRows) vars_.board[column][row] = true;
}

void Engine::Paint(int column, int row, Colour colour) {
  if (column >= 1 && column <= kColumns && row >= 1 && row <= kRows) board_.SetFill(coor(column, row), colour);
}

void Engine::SettleFallingPiece() {
  const int col = vars_.pieceCol.toInt();
  const int row = vars_.pieceRow.toInt();
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j)
      if (vars_.piece[i][j]) Settle(col + i - 1, row - j + 1);
}

void Engine::PaintFallingPiece(Colour colour) {
  const int col = vars_.pieceCol.toInt();
  const int row = vars_.pieceRow.toInt();
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j)
      if (vars_.piece[i][j]) Paint(col + i - 1, row - j + 1, colour);
}

void Engine::SetScoreText() {
  char buffer[16];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, vars_.score).ptr;
  labels_.score.assign(buffer, end);
  labels_.changed = true;
}

void Engine::ErrorTrap() {
  for (int yy = kRows; yy >= 1; --yy)
    for (int xx = 1; xx <= kColumns; ++xx)
      if (board_.fill(coor(xx, yy)) == kWhite) vars_.board[xx][yy] = false;
}

void Engine::StyleCells() {
  for (int k = 0; k < kPreviewSquares; ++k) {
    preview_.SetBorder(k, kPreviewGrey);
    preview_.SetSolid(k, true);
  }
  for (int k = 0; k < kBoardSquares; ++k) {
    board_.SetBorder(k, kWhite);
    board_.SetSolid(k, true);
  }
}

void Engine::ResetGame() {
  vars_.nextPiece = {};
  vars_.board = {};
  vars_.score = 0;
  vars_.level = 0;
  labels_.level = "0";
  labels_.changed = true;
  vars_.linesCleared = 0;
  screen_.linesMark = 0;
  for (int k = 0; k < kPreviewSquares; ++k) {
    preview_.SetBorder(k, kPreviewGrey);
    preview_.SetSolid(k, true);
    preview_.SetFill(k, kPreviewGrey);
  }
  for (int k = 0; k < kBoardSquares; ++k) {
    board_.SetBorder(k, kWhite);
    board_.SetSolid(k, true);
    board_.SetFill(k, kWhite);
  }
  vars_.nextType = 0;
  Coloring();
}

// Brings the next piece into play, draws a new next piece and shows it in
// the preview; ends the game when the entry squares are not all white.
void Engine::Coloring() {
  vars_.pieceType = vars_.nextType;
  vars_.pieceColor = vars_.nextColor;
  const int nextType = static_cast<int>(std::floor(kPieceTypes * random_.Next())) + 1;
  vars_.nextType = nextType;
  vars_.pieceCol = 4;
  vars_.pieceRow = 26;
  vars_.rotation = 1;

  // Cell (10, 23) and all of rows 24 and 25.
  for (int k = 229; k <= 249; ++k) {
    if (board_.fill(k) != kWhite) {
      view_.GameOver();
      screen_.gameEnded = true;
      return;
    }
  }

  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      vars_.piece[i][j] = vars_.nextPiece[i][j];
      vars_.nextPiece[i][j] = false;
    }
  for (const MatrixCell& cell : OrientationCells(nextType, 1)) vars_.nextPiece[cell.i][cell.j] = true;
  const Colour nextColour = PieceColour(nextType);
  vars_.nextColor = nextColour;

  // Each preview square is set once to its final colour, so a square that
  // keeps its colour is not repainted.
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 3; ++j)
      preview_.SetFill(PreviewIndex(i, j), vars_.nextPiece[i][j] ? nextColour : kPreviewGrey);
}

} // namespace falbrik
