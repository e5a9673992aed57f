// SaveGame: fields 1 to 20, then the board, the matrices and the colours.
#include <array>
#include <cstdio>

#include "storage/file_io.h"
#include "storage/record_writer.h"
#include "storage/saved_game.h"

namespace falbrik {

namespace {

// The board squares the falling piece covers; empty while no piece falls.
std::array<bool, kBoardSquares> FallingPieceSquares(const PublicVars& vars) {
  std::array<bool, kBoardSquares> covered{};
  if (vars.pieceType.asNumber().value_or(0) <= 0) return covered;
  const int col = vars.pieceCol.toInt();
  const int row = vars.pieceRow.toInt();
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      const int c = col + i - 1;
      const int r = row - j + 1;
      if (vars.piece[i][j] && c >= 1 && c <= kColumns && r >= 1 && r <= kRows) covered[coor(c, r)] = true;
    }
  return covered;
}

void WriteCounters(RecordWriter& out, Engine& engine) {
  const PublicVars& vars = engine.vars();
  const GameScreenVars& screen = engine.screenVars();
  out.WriteNumber(kSaveVersion);
  out.WriteNumber(LeadingNumber(engine.labels().score));
  out.WriteNumber(vars.score);
  for (const Value* value : {&vars.pieceType, &vars.nextType, &vars.pieceRow, &vars.pieceCol, &screen.dropSteps,
                             &vars.pieceColor, &vars.nextColor, &vars.rotation, &vars.nextRotation})
    out.WriteValue(*value);
  out.WriteNumber(vars.level);
  out.WriteNumber(vars.linesCleared);
  out.WriteText(vars.playerName);
  for (const Value* value : {&screen.crlf, &screen.spareValue, &screen.linesMark, &screen.cellIndex,
                             &screen.scoreIndex})
    out.WriteValue(*value);
}

void WriteCells(RecordWriter& out, Engine& engine) {
  const PublicVars& vars = engine.vars();
  for (int y = kRows; y >= 1; --y)
    for (int x = 1; x <= kColumns; ++x) out.WriteTruth(vars.board[x][y]);
  // The piece matrix stands on one line, each field followed by a comma.
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) out.WriteTruth(vars.piece[i][j], FieldEnd::Comma);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) out.WriteTruth(vars.nextPiece[i][j]);
}

void WriteColours(RecordWriter& out, Engine& engine) {
  for (int n = 0; n < kPreviewSquares; ++n) out.WriteNumber(engine.previewSquares().fill(n));
  const auto paintedOut = FallingPieceSquares(engine.vars());
  for (int y = kRows; y >= 1; --y)
    for (int x = 1; x <= kColumns; ++x) {
      if (!engine.vars().board[x][y]) continue;
      const int square = coor(x, y);
      out.WriteNumber(paintedOut[square] ? kWhite : engine.boardSquares().fill(square));
    }
}

} // namespace

std::string SavedGameBytes(Engine& engine) {
  RecordWriter out;
  WriteCounters(out, engine);
  WriteCells(out, engine);
  WriteColours(out, engine);
  return out.bytes();
}

FileResult SaveGame(const std::string& path, Engine& engine) {
  return ReplaceFileAtomically(path, SavedGameBytes(engine));
}

bool HasSavedGame(const std::string& path) { return FileHasContent(path); }

void DeleteSavedGame(const std::string& path) { std::remove(path.c_str()); }

} // namespace falbrik
