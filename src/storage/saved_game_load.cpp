// LoadGame: every step that fails is skipped and the next one runs.
#include <cmath>
#include <limits>
#include <optional>

#include "storage/file_io.h"
#include "storage/record_reader.h"
#include "storage/saved_game.h"

namespace falbrik {

namespace {

constexpr std::int16_t kHighestLevel = 18;
constexpr double kLargestCount = std::numeric_limits<std::int16_t>::max();

// A general value as the game leaves it: empty while the game has not set
// the variable, else a whole number in lowest..highest. Anything else would
// put the engine outside its board and counts as a field that cannot be read.
void ReadWithin(RecordReader& reader, Value& destination, double lowest, double highest) {
  Value field;
  if (!reader.ReadValue(field)) return;
  if (field.isEmpty()) {
    destination = field;
    return;
  }
  if (!field.isNumber()) return;
  const double number = *field.asNumber();
  if (number == std::trunc(number) && number >= lowest && number <= highest) destination = field;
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

void SetFromScratch(bool& cell, RecordReader& reader, Value& scratch) {
  reader.ReadValue(scratch);
  if (const auto truth = scratch.asTruth()) cell = *truth;
}

// Fields 2 to 20; returns the displayed score of field 2.
std::int32_t ReadCounters(RecordReader& reader, PublicVars& vars, GameScreenVars& screen) {
  std::int32_t shownScore = 0;
  reader.ReadInt32(shownScore);
  reader.ReadInt32(vars.score);
  ReadWithin(reader, vars.pieceType, 0, kPieceTypes);
  ReadWithin(reader, vars.nextType, 0, kPieceTypes);
  ReadWithin(reader, vars.pieceRow, 1, kRows + 1);
  ReadWithin(reader, vars.pieceCol, 0, kColumns - 1);
  reader.ReadValue(screen.dropSteps);
  ReadWithin(reader, vars.pieceColor, 0, kMaxColour);
  ReadWithin(reader, vars.nextColor, 0, kMaxColour);
  ReadWithin(reader, vars.rotation, 1, 4);
  ReadWithin(reader, vars.nextRotation, 1, 4);
  ReadWithin(reader, vars.level, 0, kHighestLevel);
  ReadWithin(reader, vars.linesCleared, 0, std::numeric_limits<std::int16_t>::max());
  std::string savedName; // read to keep the fields in place; the player stays who they are
  reader.ReadText(savedName);
  reader.ReadValue(screen.crlf);
  reader.ReadValue(screen.spareValue);
  ReadWithin(reader, screen.linesMark, 0, kLargestCount);
  reader.ReadValue(screen.cellIndex);
  reader.ReadValue(screen.scoreIndex);
  return shownScore;
}

void ReadCells(RecordReader& reader, PublicVars& vars, Value& scratch) {
  for (int y = kRows; y >= 1; --y)
    for (int x = 1; x <= kColumns; ++x) SetFromScratch(vars.board[x][y], reader, scratch);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) SetFromScratch(vars.piece[i][j], reader, scratch);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) SetFromScratch(vars.nextPiece[i][j], reader, scratch);
}

void ReadColours(RecordReader& reader, Engine& engine, Value& scratch) {
  for (int n = 0; n < kPreviewSquares; ++n) {
    reader.ReadValue(scratch);
    if (const auto colour = AsColour(scratch)) engine.previewSquares().SetFill(n, *colour);
  }
  for (int y = kRows; y >= 1; --y)
    for (int x = 1; x <= kColumns; ++x) {
      if (!engine.vars().board[x][y]) continue;
      reader.ReadValue(scratch);
      if (const auto colour = AsColour(scratch)) engine.boardSquares().SetFill(coor(x, y), *colour);
    }
}

} // namespace

void LoadGameFromBytes(std::string bytes, Engine& engine, MessageSink& messages) {
  RecordReader reader(std::move(bytes));
  std::int16_t version = 0;
  reader.ReadInt16(version);
  if (version != kSaveVersion) {
    messages.ShowMessage(kIncorrectVersionMessage);
    return;
  }
  PublicVars& vars = engine.vars();
  const std::int32_t shownScore = ReadCounters(reader, vars, engine.screenVars());
  // The scratch value carries the last field read into every cell after a cut.
  Value scratch;
  ReadCells(reader, vars, scratch);
  ReadColours(reader, engine, scratch);

  engine.SetScoreInfo();
  GameLabels& labels = engine.labels();
  labels.score = NumberText(shownScore);
  labels.lines = NumberText(vars.linesCleared);
  labels.changed = true;
  engine.PaintFallingPiece(vars.pieceColor.toInt());
}

void LoadGame(const std::string& path, Engine& engine, MessageSink& messages) {
  LoadGameFromBytes(ReadFileBytes(path).value_or(std::string()), engine, messages);
}

} // namespace falbrik
