// SaveGame: fields 1 to 20, then the board, the matrices and the colours.
#include <array>
#include <fcntl.h>
#include <unistd.h>

#include "storage/file_io.h"
#include "storage/record_writer.h"
#include "storage/saved_game.h"
#include "storage/saved_record.h"

namespace falbrik {

namespace {

// The board squares the falling piece covers; none while no piece falls.
std::array<bool, kBoardSquares> FallingPieceSquares(const GameState& game) {
  std::array<bool, kBoardSquares> covered{};
  // With a piece type of 0 or below the array goes back all false, so WriteColours keeps the
  // board's own colour for every square.
  if (game.piece.type <= 0) return covered;
  ForEachCoveredCell(game.piece, [&](PieceCell cell) {
    // The bounds test must come before coor: a piece may stand partly off the board, and its
    // outside cells would index past the array.
    if (OnBoard(cell.column, cell.row)) covered[coor(cell.column, cell.row)] = true;
  });
  return covered;
}

// A number the game has not set is an empty field.
template <typename Int>
void WriteGameNumber(RecordWriter& out, const GameNumber<Int>& number) {
  out.WriteValue(number.isSet() ? Value(static_cast<double>(number)) : Value());
}

// The order here is the file format: ReadCounters takes the fields by position, so one added,
// dropped or moved shifts every later field. The version goes first because the loader gives up on
// any other value there.
void WriteCounters(RecordWriter& out, const GameState& game, const MoveTraces& traces, const SavedGameMarks& marks,
                   std::string_view playerName) {
  out.WriteNumber(kSaveVersion);
  // The score as shown; the label's design text "0000000" reads as 0.
  out.WriteNumber(game.shownScore);
  out.WriteNumber(game.score);
  for (const GameNumber<int>* number : {&game.piece.type, &game.next.type, &game.piece.at.row, &game.piece.at.column})
    WriteGameNumber(out, *number);
  WriteGameNumber(out, traces.dropPasses);
  WriteGameNumber(out, game.piece.colour);
  WriteGameNumber(out, game.next.colour);
  WriteGameNumber(out, game.piece.orientation);
  WriteGameNumber(out, traces.triedOrientation);
  out.WriteNumber(game.level);
  out.WriteNumber(game.linesCleared);
  out.WriteText(playerName);
  // ReadMark sets the mark only on exactly this text and clears it on an empty field.
  out.WriteValue(marks.textBuilt ? Value(std::string(kTextBuiltField)) : Value());
  out.WriteValue(Value()); // a field the game never sets
  WriteGameNumber(out, game.linesMark);
  out.WriteValue(marks.boardWalked ? Value(kBoardSquares) : Value());
  WriteGameNumber(out, marks.scoresReadTo);
}

void WriteCells(RecordWriter& out, const GameState& game) {
  // Rows run from kRows down to 1, as in ReadCells; both loops must change together.
  for (int y = kRows; y >= 1; --y)
    for (int x = 1; x <= kColumns; ++x) out.WriteTruth(game.board.occupied(x, y));
  // The piece matrix stands on one line, each field followed by a comma.
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) out.WriteTruth(game.piece.cells(i, j), FieldEnd::Comma);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) out.WriteTruth(game.next.cells(i, j));
}

// Must follow WriteCells: only occupied squares get a colour, so the loader needs the occupancy it
// has just read to know which square each colour belongs to. With three occupied squares, three
// colours follow the preview's.
void WriteColours(RecordWriter& out, const GameState& game) {
  for (int n = 0; n < kPreviewSquares; ++n) out.WriteNumber(game.previewSquares.fill(n));
  const auto paintedOut = FallingPieceSquares(game);
  for (int y = kRows; y >= 1; --y)
    for (int x = 1; x <= kColumns; ++x) {
      if (!game.board.occupied(x, y)) continue;
      // An occupied square that the falling piece also covers is saved as white, not in its board
      // colour.
      out.WriteNumber(paintedOut[coor(x, y)] ? kWhite : game.board.colour(x, y));
    }
}

} // namespace

std::string SavedGameBytes(const GameState& game, const MoveTraces& traces, const SavedGameMarks& marks,
                           std::string_view playerName) {
  RecordWriter out;
  WriteCounters(out, game, traces, marks, playerName);
  WriteCells(out, game);
  WriteColours(out, game);
  return out.bytes();
}

FileResult SaveGame(const std::string& path, const GameState& game, const MoveTraces& traces,
                    const SavedGameMarks& marks, std::string_view playerName) {
  // All the bytes are built in memory before the file is touched.
  return ReplaceFileAtomically(path, SavedGameBytes(game, traces, marks, playerName));
}

bool HasSavedGame(const std::string& path) {
  CheckedFile file;
  // An empty file does not count as a saved game.
  return OpenOwnFile(path, file) && file.exists() && file.info.st_size > 0;
}

void DeleteSavedGame(const std::string& path) {
  DeleteOwnFile(path);
  // The record goes too, so that none is left without its game: deleting NAME.fsav also deletes
  // NAME.frec.
  DeleteOwnFile(RecordPathBeside(path));
}

} // namespace falbrik
