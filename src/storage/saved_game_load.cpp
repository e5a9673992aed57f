// LoadGame: every step that fails is skipped and the next one runs.
#include <cmath>
#include <limits>
#include <optional>

#include "storage/file_io.h"
#include "storage/record_reader.h"
#include "storage/saved_game.h"

namespace falbrik {

namespace {

constexpr double kLargestCount = std::numeric_limits<std::int16_t>::max();

// A number as the game leaves it: empty while the game has not set it, else
// a whole number in lowest..highest. Anything else would put the engine
// outside its board and counts as a field that cannot be read.
template <typename Int>
void ReadWithin(RecordReader& reader, GameNumber<Int>& destination, double lowest, double highest) {
  Value field;
  if (!reader.ReadValue(field)) return;
  if (field.isEmpty()) {
    destination = GameNumber<Int>();
    return;
  }
  if (!field.isNumber()) return;
  const double number = *field.asNumber();
  if (number == std::trunc(number) && number >= lowest && number <= highest) destination = static_cast<Int>(number);
}

// A mark of the game screen: an empty field clears it, the one value the
// game writes for it sets it; any other field is skipped.
void ReadMark(RecordReader& reader, bool& mark, const Value& whenSet) {
  Value field;
  if (!reader.ReadValue(field)) return;
  if (field.isEmpty())
    mark = false;
  else if (field == whenSet)
    mark = true;
}

void ReadWithin(RecordReader& reader, std::int16_t& destination, std::int16_t lowest, std::int16_t highest) {
  std::int16_t field = 0;
  if (reader.ReadInt16(field) && field >= lowest && field <= highest) destination = field;
}

// The scratch value as a fill colour; nothing for a text that is no number
// or a number outside the colours.
std::optional<Colour> AsColour(const Value& scratch) {
  const auto number = scratch.asNumber();
  if (!number) return std::nullopt;
  const double whole = std::nearbyint(*number);
  if (!(whole >= 0 && whole <= kMaxColour)) return std::nullopt;
  return static_cast<Colour>(whole);
}

// The next field, or after a cut the last one read, as a cell's truth;
// nothing for a field that is no truth.
std::optional<bool> ScratchTruth(RecordReader& reader, Value& scratch) {
  reader.ReadValue(scratch);
  return scratch.asTruth();
}

void ReadMatrix(RecordReader& reader, PieceMatrix& matrix, Value& scratch) {
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j)
      if (const auto truth = ScratchTruth(reader, scratch)) matrix.Set(i, j, *truth);
}

// Fields 2 to 20; returns the displayed score of field 2.
std::int32_t ReadCounters(RecordReader& reader, GameState& game, MoveTraces& traces, SavedGameMarks& marks) {
  std::int32_t shownScore = 0;
  reader.ReadInt32(shownScore);
  reader.ReadInt32(game.score);
  ReadWithin(reader, game.piece.type, 0, kPieceTypes);
  ReadWithin(reader, game.next.type, 0, kPieceTypes);
  ReadWithin(reader, game.piece.at.row, 1, kRows + 1);
  ReadWithin(reader, game.piece.at.column, 0, kColumns - 1);
  ReadWithin(reader, traces.dropPasses, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  ReadWithin(reader, game.piece.colour, 0, kMaxColour);
  ReadWithin(reader, game.next.colour, 0, kMaxColour);
  ReadWithin(reader, game.piece.orientation, 1, 4);
  ReadWithin(reader, traces.triedOrientation, 1, 4);
  ReadWithin(reader, game.level, 0, kHighestLevel);
  ReadWithin(reader, game.linesCleared, 0, std::numeric_limits<std::int16_t>::max());
  std::string savedName; // read to keep the fields in place; the player stays who they are
  reader.ReadText(savedName);
  ReadMark(reader, marks.textBuilt, Value(std::string(kTextBuiltField)));
  Value spare; // always empty; read to keep the fields in place
  reader.ReadValue(spare);
  ReadWithin(reader, game.linesMark, 0, kLargestCount);
  ReadMark(reader, marks.boardWalked, Value(kBoardSquares));
  ReadWithin(reader, marks.scoresReadTo, 1, kWholeScoreTable);
  return shownScore;
}

void ReadCells(RecordReader& reader, GameState& game, Value& scratch) {
  for (int y = kRows; y >= 1; --y)
    for (int x = 1; x <= kColumns; ++x)
      if (const auto truth = ScratchTruth(reader, scratch)) game.board.SetOccupied(x, y, *truth);
  ReadMatrix(reader, game.piece.cells, scratch);
  ReadMatrix(reader, game.next.cells, scratch);
}

void ReadColours(RecordReader& reader, GameState& game, Value& scratch) {
  for (int n = 0; n < kPreviewSquares; ++n) {
    reader.ReadValue(scratch);
    if (const auto colour = AsColour(scratch)) game.previewSquares.SetFill(n, *colour);
  }
  for (int y = kRows; y >= 1; --y)
    for (int x = 1; x <= kColumns; ++x) {
      if (!game.board.occupied(x, y)) continue;
      reader.ReadValue(scratch);
      if (const auto colour = AsColour(scratch)) game.board.Paint(x, y, *colour);
    }
}

} // namespace

FileResult LoadGameFromBytes(std::string bytes, GameState& game, MoveTraces& traces, SavedGameMarks& marks) {
  RecordReader reader(std::move(bytes));
  std::int16_t version = 0;
  reader.ReadInt16(version);
  if (version != kSaveVersion) return FileResult::Failed(std::string(kIncorrectVersionMessage));
  const std::int32_t shownScore = ReadCounters(reader, game, traces, marks);
  // The scratch value carries the last field read into every cell after a cut.
  Value scratch;
  ReadCells(reader, game, scratch);
  ReadColours(reader, game, scratch);

  game.shownScore = shownScore;
  return FileResult::Done();
}

FileResult LoadGame(const std::string& path, GameState& game, MoveTraces& traces, SavedGameMarks& marks) {
  return LoadGameFromBytes(ReadOwnFile(path).value_or(std::string()), game, traces, marks);
}

} // namespace falbrik
