/*
 * Sets up, resumes and ends a game, and brings its pieces in. Pieces pass through a queue of one:
 * Coloring moves state_.next into state_.piece and draws a new next from random_, so the generator
 * must be seeded first. A resumed game takes two calls, BeginResume to hand out a prepared copy
 * and FinishLoad to take the filled one back.
 */
#include "engine/engine.h"

#include <cmath>
#include <utility>

namespace falbrik {

// Type 0 stands for no piece yet: it refuses Rotate and Drop but accepts Left and Right. Type 1
// drops but does not turn.
bool Accepts(const FallingPiece& piece, Move move) {
  switch (move) {
  case Move::Rotate: return piece.type > 1;
  case Move::Drop: return piece.type > 0;
  case Move::Left:
  case Move::Right: return true;
  }
  return false;
}

// A binding that matches but whose move the piece refuses does not end the search; the later ones
// are still tried.
std::optional<Move> MoveForKey(int keyCode, const KeyBindings& keys, const FallingPiece& piece) {
  // clang-format off
  constexpr std::pair<Binding, Move> kOrder[] = {
      {Binding::Rotate, Move::Rotate}, {Binding::Drop, Move::Drop},
      {Binding::Left, Move::Left},     {Binding::Right, Move::Right},
  };
  // clang-format on
  for (const auto& [binding, move] : kOrder)
    if (keys[binding].Matches(keyCode) && Accepts(piece, move)) return move;
  return std::nullopt;
}

void Engine::NewGame(std::uint64_t seed, Rules rules) {
  rules_ = rules;
  random_.Seed(seed);
  state_.gameEnded = false;
  ResetGame();
}

// The result is a copy, so a read that fails halfway leaves state_ untouched.
GameState Engine::BeginResume() {
  state_.gameEnded = false;
  StyleCells();
  return state_;
}

// The level and tick period are worked out anew from the loaded line count, not taken from the
// file.
void Engine::FinishLoad(GameState loaded, MoveTraces traces) {
  state_ = std::move(loaded);
  traces_ = traces;
  SetScoreInfo();
  PaintFallingPiece(state_.piece.colour);
}

StepResult Engine::End() {
  state_.gameEnded = true;
  return {.end = GameEnd::Ended};
}

SquareChanges Engine::TakeSquareChanges() {
  return {.board = state_.board.TakeSquareChanges(), .preview = state_.previewSquares.TakeChanges()};
}

void Engine::ShowBoard(bool visible) { state_.board.ShowSquares(visible); }

void Engine::OpenControls() {
  state_.board.ResetSquaresToDesign();
  state_.previewSquares.ResetToDesign();
  state_.shownScore = GameNumber<std::int32_t>();
  state_.tickPeriod = kOpeningTickPeriod;
}

void Engine::SettleFallingPiece() {
  Board& board = state_.board;
  ForEachCoveredCell(state_.piece, [&](PieceCell cell) { board.Settle(cell.column, cell.row); });
}

void Engine::PaintFallingPiece(Colour colour) {
  Board& board = state_.board;
  ForEachCoveredCell(state_.piece, [&](PieceCell cell) { board.Paint(cell.column, cell.row, colour); });
}

void Engine::ErrorTrap() { state_.board.FreeWhiteCells(); }

void Engine::StyleCells() {
  for (int k = 0; k < kPreviewSquares; ++k) {
    state_.previewSquares.SetBorder(k, kPreviewGrey);
    state_.previewSquares.SetSolid(k, true);
  }
  state_.board.StyleSquares();
}

// The emptied next piece becomes the falling piece in Coloring, so a new game starts with type 0
// and no cells, and its first real piece waits in the preview. The board is cleared before that
// call, which tests the entry squares.
void Engine::ResetGame() {
  state_.next.cells = {};
  state_.score = 0;
  state_.level = 0;
  state_.linesCleared = 0;
  state_.linesMark = 0;
  for (int k = 0; k < kPreviewSquares; ++k) {
    state_.previewSquares.SetBorder(k, kPreviewGrey);
    state_.previewSquares.SetSolid(k, true);
    state_.previewSquares.SetFill(k, kPreviewGrey);
  }
  state_.board.Clear();
  state_.next.type = 0;
  Coloring();
}

// Brings the next piece into play, draws a new next piece and shows it in
// the preview; ends the game when the entry squares are not all white.
bool Engine::Coloring() {
  FallingPiece& piece = state_.piece;
  NextPiece& next = state_.next;
  piece.type = next.type;
  piece.colour = next.colour;
  // With seven types, a draw of 0.5 gives floor(3.5) + 1 = 4.
  const int nextType = static_cast<int>(std::floor(kPieceTypes * random_.Next())) + 1;
  next.type = nextType;
  piece.at.column = 4;
  piece.at.row = 26;
  piece.orientation = 1;

  // On this exit the piece already has its new type, colour and position, but its cells and the
  // preview squares are still the old ones.
  if (state_.board.EntryBlocked()) {
    state_.gameEnded = true;
    return false;
  }

  // Must come before next.cells is overwritten, or the piece shown in the preview would be lost.
  piece.cells = next.cells;
  next.cells = OrientationMatrix(nextType, 1);
  const Colour nextColour = PieceColour(nextType);
  next.colour = nextColour;

  // Each preview square is set once to its final colour, so a square that
  // keeps its colour is not repainted.
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 3; ++j)
      state_.previewSquares.SetFill(PreviewIndex(i, j), next.cells(i, j) ? nextColour : kPreviewGrey);
  return true;
}

} // namespace falbrik
