// SaveGame: fields 1 to 20, then the board, the matrices and the colours.
#include <array>
#include <fcntl.h>
#include <unistd.h>

#include "storage/file_io.h"
#include "storage/record_writer.h"
#include "storage/saved_game.h"

namespace falbrik {

namespace {

// The board squares the falling piece covers; empty while no piece falls.
std::array<bool, kBoardSquares> FallingPieceSquares(const GameState& game) {
  std::array<bool, kBoardSquares> covered{};
  if (game.pieceType.asNumber().value_or(0) <= 0) return covered;
  const int col = game.pieceCol.toInt();
  const int row = game.pieceRow.toInt();
  for (const PieceCell cell : PieceCells(col, row)) {
    const int c = cell.column;
    const int r = cell.row;
    if (game.piece[cell.i][cell.j] && c >= 1 && c <= kColumns && r >= 1 && r <= kRows) covered[coor(c, r)] = true;
  }
  return covered;
}

void WriteCounters(RecordWriter& out, const GameState& game, std::string_view playerName) {
  out.WriteNumber(kSaveVersion);
  out.WriteNumber(LeadingNumber(game.labels.score));
  out.WriteNumber(game.score);
  for (const Value* value : {&game.pieceType, &game.nextType, &game.pieceRow, &game.pieceCol, &game.dropSteps,
                             &game.pieceColor, &game.nextColor, &game.rotation, &game.nextRotation})
    out.WriteValue(*value);
  out.WriteNumber(game.level);
  out.WriteNumber(game.linesCleared);
  out.WriteText(playerName);
  for (const Value* value : {&game.crlf, &game.spareValue, &game.linesMark, &game.cellIndex,
                             &game.scoreIndex})
    out.WriteValue(*value);
}

void WriteCells(RecordWriter& out, const GameState& game) {
  for (int y = kRows; y >= 1; --y)
    for (int x = 1; x <= kColumns; ++x) out.WriteTruth(game.board[x][y]);
  // The piece matrix stands on one line, each field followed by a comma.
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) out.WriteTruth(game.piece[i][j], FieldEnd::Comma);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) out.WriteTruth(game.nextPiece[i][j]);
}

void WriteColours(RecordWriter& out, const GameState& game) {
  for (int n = 0; n < kPreviewSquares; ++n) out.WriteNumber(game.previewSquares.fill(n));
  const auto paintedOut = FallingPieceSquares(game);
  for (int y = kRows; y >= 1; --y)
    for (int x = 1; x <= kColumns; ++x) {
      if (!game.board[x][y]) continue;
      const int square = coor(x, y);
      out.WriteNumber(paintedOut[square] ? kWhite : game.boardSquares.fill(square));
    }
}

} // namespace

std::string SavedGameBytes(const GameState& game, std::string_view playerName) {
  RecordWriter out;
  WriteCounters(out, game, playerName);
  WriteCells(out, game);
  WriteColours(out, game);
  return out.bytes();
}

FileResult SaveGame(const std::string& path, const GameState& game, std::string_view playerName) {
  return ReplaceFileAtomically(path, SavedGameBytes(game, playerName));
}

bool HasSavedGame(const std::string& path) {
  CheckedFile file;
  return OpenOwnFile(path, file) && file.exists() && file.info.st_size > 0;
}

void DeleteSavedGame(const std::string& path) {
  // Only a file that is the player's own goes: never another account's, or
  // whatever a link would lead to.
  CheckedFile file;
  if (OpenOwnFile(path, file) && file.exists() && StillNamed(file))
    ::unlinkat(file.folder.fd(), file.name.c_str(), 0);
}

} // namespace falbrik
