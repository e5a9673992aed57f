// The saved game: the file field for field, loading it back, and every way
// a file can be short, wrong or hostile.
#include <gtest/gtest.h>

#include <vector>

#include "engine/counter_texts.h"
#include "engine/engine_setup.h"
#include "headless/headless_game.h"
#include "storage/record_reader.h"
#include "storage/saved_game.h"
#include "test_files.h"

namespace falbrik {
namespace {

using testing::CrlfLines;
using testing::TempFolder;

// A headless game opened as the screen opens it, for player "ANN".
struct Game : HeadlessGame {
  explicit Game(std::uint64_t seed = 1) : HeadlessGame(seed) {
    program.playerName = "ANN";
    OpenNew();
  }
  // The resume opening over this game: the controls in their design state,
  // prepared, then loaded.
  void PrepareResume() {
    engine.OpenControls();
    engine.BeginResume();
  }
  // A refused file's message is kept, as the screen would show it.
  void Load(std::string bytes) {
    GameState loading = state();
    MoveTraces tracing = traces();
    SavedGameMarks reading = marks;
    if (const FileResult loaded = LoadGameFromBytes(std::move(bytes), loading, tracing, reading)) {
      engine.FinishLoad(std::move(loading), tracing);
      marks = reading;
    } else {
      messages.push_back(loaded.reason());
    }
  }
  void Resume(std::string bytes) {
    PrepareResume();
    Load(std::move(bytes));
  }
  void Ticks(int count) {
    for (int k = 0; k < count && !state().gameEnded; ++k) engine.Tick();
  }
  std::string Bytes() const { return SavedGameBytes(state(), traces(), marks, program.playerName); }
  // The game and the traces, to set a position up.
  GameState& state() { return EngineSetup::State(engine); }
  const GameState& state() const { return engine.state(); }
  MoveTraces& traces() { return EngineSetup::Traces(engine); }
  const MoveTraces& traces() const { return engine.traces(); }

  // Stays empty as long as no file is refused.
  std::vector<std::string> messages;
};

// Everything a save holds, for comparing two games: the game's value without
// the end mark, the engine's move traces and the screen's marks.
struct SavedView {
  GameState game;
  MoveTraces traces;
  SavedGameMarks marks;
  bool operator==(const SavedView&) const = default;
};
SavedView Snapshot(const Game& game) {
  SavedView saved{game.state(), game.traces(), game.marks};
  saved.game.gameEnded = false;
  return saved;
}

// A number of the game as a test message shows it.
template <typename Int>
std::string Shown(const GameNumber<Int>& number) {
  // Keeps a number that was never set apart from one that is 0.
  return number.isSet() ? std::to_string(static_cast<Int>(number)) : "unset";
}

// The board's settled cells, '#' settled and '.' free, row 25 first.
std::string SettledCells(const Board& board) {
  std::string cells;
  for (int y = kRows; y >= 1; --y)
    for (int x = 1; x <= kColumns; ++x) cells += board.occupied(x, y) ? '#' : '.';
  return cells;
}

std::string Repeat(std::string_view text, int count) {
  std::string out;
  for (int k = 0; k < count; ++k) out += text;
  return out;
}

int FieldCount(const std::string& bytes) {
  RecordReader reader(bytes);
  int count = 0;
  // Counts fields and not lines: the two differ where fields end in commas or a quoted text holds
  // a line break.
  for (Value ignored; reader.ReadValue(ignored);) ++count;
  return count;
}

// Replaces line `number` (1-based, CR LF lines) of the bytes.
std::string WithLine(std::string bytes, int number, std::string_view text) {
  std::size_t start = 0;
  // Line ends inside quotes are counted as well, so line n is field n only while no earlier field
  // holds a line break. The line asked for must exist, as a search that finds nothing is not
  // handled.
  for (int k = 1; k < number; ++k) start = bytes.find("\r\n", start) + 2;
  // Only the text is exchanged; the line end after it stays.
  return bytes.replace(start, bytes.find("\r\n", start) - start, text);
}

// A game just opened: no falling piece yet, a type-3 piece next.
void SetUpFreshGame(Game& game) {
  GameState& v = game.state();
  v.piece.type = 0, v.next.type = 3, v.piece.at.row = 26, v.piece.at.column = 4, v.piece.orientation = 1;
  v.piece.colour = GameNumber<Colour>(), v.next.colour = 38655;
  v.piece.cells = {};
  v.next.cells = {};
  for (const auto& [i, j] : {std::pair{2, 1}, {3, 1}, {3, 2}, {3, 3}}) v.next.cells.Set(i, j, true);
  for (int n = 0; n < kPreviewSquares; ++n) game.state().previewSquares.SetFill(n, kPreviewGrey);
  for (int n : {1, 2, 6, 10}) game.state().previewSquares.SetFill(n, 38655);
  game.traces() = MoveTraces{};
  game.marks.scoresReadTo = 11;
}

TEST(SavedGame, FreshGameIsWrittenAsThreeHundredFourteenFieldsByteForByte) {
  Game game;
  SetUpFreshGame(game);
  // The first 20 of the 314 fields. After them come 250 board cells (25 rows of 10), 16 cells of
  // the falling piece, 16 of the next piece and 12 preview colours. No cell is settled here, so no
  // board colours follow.
  std::string expected = CrlfLines(
      {"4", "0", "0", "0", "3", "26", "4", "", "", "38655", "1", "", "0", "0", "\"ANN\"", "", "", "0", "", "11"});
  expected += Repeat("#FALSE#\r\n", 250);
  // The falling piece's cells are the only fields here that end in commas, so all 16 share a line
  // with the field after them.
  expected += Repeat("#FALSE#,", 16);
  // The next piece, i from 1 to 4 and j from 1 to 4: cells (2,1) (3,1) (3,2) (3,3).
  for (const char* cell : {"F", "F", "F", "F", "T", "F", "F", "F", "T", "T", "T", "F", "F", "F", "F", "F"})
    expected += *cell == 'T' ? "#TRUE#\r\n" : "#FALSE#\r\n";
  for (const char* colour : {"14737632", "38655", "38655", "14737632", "14737632", "14737632", "38655", "14737632",
                             "14737632", "14737632", "38655", "14737632"})
    expected += CrlfLines({colour});

  const std::string bytes = game.Bytes();
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(FieldCount(bytes), 314);
}

TEST(SavedGame, EachOccupiedCellAddsItsColourAtTheEnd) {
  Game game;
  SetUpFreshGame(game);
  const std::string empty = game.Bytes();
  game.state().board.Settle(1, 1);
  game.state().board.Settle(10, 25);
  game.state().board.Paint(1, 1, 255);
  game.state().board.Paint(10, 25, 46080);
  const std::string bytes = game.Bytes();
  // The 314 fields of the empty board and one colour for each of the two settled cells.
  EXPECT_EQ(FieldCount(bytes), 316);
  // Row 25 comes first.
  EXPECT_TRUE(bytes.ends_with("14737632\r\n46080\r\n255\r\n"));
}

TEST(SavedGame, PlayedGameLoadsBackWholeAndSavesTheSameBytes) {
  Game played(7);
  played.Ticks(60);
  for (int key : {38, 37, 37, 40, 39}) played.Key(key);
  played.Ticks(25);
  // Set by hand so that a mark other than its default has to survive the way through the file.
  played.marks.boardWalked = true;
  ASSERT_FALSE(played.state().gameEnded);
  // Makes sure a piece is falling; otherwise the fields of the falling piece would be compared
  // while holding nothing.
  ASSERT_GT(played.state().piece.type, 0);
  const std::string bytes = played.Bytes();

  // Another seed, so that the match below has to come from the file and not from two games running
  // alike.
  Game resumed(99);
  resumed.program.playerName = "ANN";
  resumed.Resume(bytes);
  EXPECT_TRUE(resumed.messages.empty());
  EXPECT_EQ(Snapshot(resumed), Snapshot(played));
  EXPECT_EQ(resumed.Bytes(), bytes);
}

// The traces are the engine's, beside the game: a new game keeps them, a
// saved game brings its own, and a field of theirs that cannot be read
// leaves the resuming engine's in place, as with every other field.
TEST(SavedGame, TracesComeFromTheFileAndAnUnreadableFieldKeepsTheEnginesOwn) {
  Game played(7);
  played.Ticks(30);
  for (int key : {38, 38, 40}) played.Key(key);
  ASSERT_FALSE(played.state().gameEnded);
  const MoveTraces saved = played.traces();
  ASSERT_EQ(saved.dropPasses, 2);
  ASSERT_TRUE(saved.triedOrientation.isSet());
  const std::string bytes = played.Bytes();
  const MoveTraces own{.dropPasses = GameNumber<int>(1), .triedOrientation = GameNumber<int>(4)};
  ASSERT_NE(own.triedOrientation, saved.triedOrientation);

  struct Case {
    const char* name;
    std::string bytes;
    bool loads;
    MoveTraces expected;
  };
  const Case cases[] = {
      {"whole", bytes, true, saved},
      {"drop passes unreadable", WithLine(bytes, 8, "abc"), true, {own.dropPasses, saved.triedOrientation}},
      {"tried orientation out of range", WithLine(bytes, 12, "5"), true, {saved.dropPasses, own.triedOrientation}},
      {"both unreadable", WithLine(WithLine(bytes, 8, "\"2\""), 12, "#TRUE#"), true, own},
      {"refused", WithLine(bytes, 1, "3"), false, own},
  };
  for (const Case& c : cases) {
    Game resumed(8);
    resumed.traces() = own;
    // A new game first, as the screen does, then the file over it.
    EXPECT_EQ(resumed.OpenSaved(c.bytes).ok(), c.loads) << c.name;
    EXPECT_EQ(resumed.traces(), c.expected) << c.name;
  }
}

TEST(SavedGame, SavingLeavesTheGameAsItWas) {
  Game game(3);
  game.Ticks(30);
  const SavedView before = Snapshot(game);
  // The bytes are dropped, as only a side effect on the game would matter here.
  game.Bytes();
  EXPECT_EQ(Snapshot(game), before);
}

TEST(SavedGame, LineBreakFieldSpansTwoLinesAndLaterFieldsStayInPlace) {
  Game game(5);
  game.Ticks(10);
  game.marks = {.textBuilt = true, .boardWalked = true, .scoresReadTo = GameNumber<std::int16_t>(11)};
  game.state().linesMark = 0;
  const std::string bytes = game.Bytes();
  // Field 16, the mark for built text, is a quoted line break and so fills two lines. Field 17 is
  // empty, then come the lines mark 0, the walked mark 250 and 11. A reader that took lines for
  // fields would have each of these one place off.
  EXPECT_NE(bytes.find("\"ANN\"\r\n\"\r\n\"\r\n\r\n0\r\n250\r\n11\r\n#FALSE#\r\n"), std::string::npos);

  Game resumed(6);
  resumed.Resume(bytes);
  EXPECT_TRUE(resumed.marks.textBuilt);
  EXPECT_EQ(Snapshot(resumed), Snapshot(game));
}

TEST(SavedGame, GameSavedBeforeItsFirstTickBringsTheNextPieceInAfterLoading) {
  Game game(11);
  // Remembered now, because the tick that brings this piece in takes it from the place of the next
  // one.
  const int next = game.state().next.type;
  const std::string bytes = game.Bytes();
  Game resumed(12);
  resumed.Resume(bytes);
  EXPECT_EQ(resumed.state().piece.type, 0);
  resumed.engine.Tick();
  EXPECT_EQ(resumed.state().piece.type, next);
  EXPECT_EQ(resumed.state().piece.at.row, 25);
}

TEST(SavedGame, ShownScoreAndScoreMayDifferAfterDrops) {
  Game game(2);
  game.Ticks(3);
  game.Key(40); // 10 points the label does not show yet
  ASSERT_GT(game.state().piece.type, 0);
  const std::string shown = ShownScoreText(game.state());
  const std::int32_t score = game.state().score;
  // Without a difference between label and score, the test could not tell whether the label was
  // restored or merely worked out again from the score.
  ASSERT_NE(shown, std::to_string(score));

  Game resumed(4);
  resumed.Resume(game.Bytes());
  EXPECT_EQ(ShownScoreText(resumed.state()), shown);
  EXPECT_EQ(resumed.state().score, score);
}

TEST(SavedGame, WrongVersionShowsTheMessageAndChangesNothing) {
  Game good(8);
  good.Ticks(20);
  const std::string valid = good.Bytes();
  for (const std::string& bytes : {WithLine(valid, 1, "3"), WithLine(valid, 1, "abc"), WithLine(valid, 1, ""),
                                   WithLine(valid, 1, "40000"), std::string(), std::string("4")}) {
    Game game(9);
    game.Ticks(5);
    game.PrepareResume();
    game.traces() = {.dropPasses = GameNumber<int>(2), .triedOrientation = GameNumber<int>(3)};
    game.marks = {.textBuilt = true, .boardWalked = true, .scoresReadTo = GameNumber<std::int16_t>(11)};
    const SavedView before = Snapshot(game);
    // Nor does the codec itself write into what it was given.
    SavedView read = before;
    const FileResult refused = LoadGameFromBytes(bytes, read.game, read.traces, read.marks);
    game.Load(bytes);
    if (bytes == "4") {
      EXPECT_TRUE(game.messages.empty()); // the right version, nothing after it
      continue;
    }
    EXPECT_EQ(game.messages, std::vector<std::string>{"Sorry, but this file is an incorrect version."})
        << bytes.substr(0, 10);
    EXPECT_EQ(Snapshot(game), before);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(read, before) << bytes.substr(0, 10);
  }
}

TEST(SavedGame, MissingFileCountsAsVersionZero) {
  TempFolder folder;
  Game game;
  const FileResult loaded = LoadGame(folder.File("NOBODY.fsav"), game.state(), game.traces(), game.marks);
  EXPECT_EQ(loaded.reason(), "Sorry, but this file is an incorrect version.");
}

TEST(SavedGame, FileCutInsideTheColoursGivesLaterCellsTheLastColourRead) {
  Game game;
  SetUpFreshGame(game);
  // Four settled cells in row 1, each of its own colour.
  for (int x = 1; x <= 4; ++x) {
    game.state().board.Settle(x, 1);
    game.state().board.Paint(x, 1, 1000 * x);
  }
  std::string bytes = game.Bytes();
  ASSERT_TRUE(bytes.ends_with("1000\r\n2000\r\n3000\r\n4000\r\n"));
  // Cuts exactly between two fields, leaving the colours 1000 and 2000 for four settled cells.
  bytes.resize(bytes.size() - std::string("3000\r\n4000\r\n").size());

  Game resumed(3);
  resumed.Resume(bytes);
  const SquareGrid& board = resumed.state().board.squares();
  EXPECT_EQ(board.fill(coor(1, 1)), 1000);
  EXPECT_EQ(board.fill(coor(2, 1)), 2000);
  // Cells 3 and 4 are settled according to the board fields, but their own colours are gone, so
  // the 2000 read last is used again. Cell 5 is free, takes no colour and stays white.
  EXPECT_EQ(board.fill(coor(3, 1)), 2000);
  EXPECT_EQ(board.fill(coor(4, 1)), 2000);
  EXPECT_EQ(board.fill(coor(5, 1)), kWhite);
}

TEST(SavedGame, FileCutInsideTheBoardCarriesTheLastValueIntoEveryLaterCell) {
  Game game;
  SetUpFreshGame(game);
  // Fields 1..20 and the first board row (row 25), whose last cell is settled.
  std::string bytes = game.Bytes();
  bytes = WithLine(bytes, 30, "#TRUE#");
  bytes.resize(bytes.find("#TRUE#") + 8);

  Game resumed(3);
  resumed.PrepareResume();
  // Set between preparing and loading, so that a square the load leaves alone can be recognised.
  resumed.state().previewSquares.SetFill(0, 123);
  resumed.Load(bytes);
  EXPECT_FALSE(resumed.state().board.occupied(9, 25));
  EXPECT_TRUE(resumed.state().board.occupied(10, 25));
  // The true value read last runs on through the rest of the board and then through the cells of
  // both pieces.
  EXPECT_TRUE(resumed.state().board.occupied(1, 1));
  EXPECT_TRUE(resumed.state().piece.cells(4, 4));
  EXPECT_TRUE(resumed.state().next.cells(1, 1));
  // "#TRUE#" is no colour: every square keeps the colour it had.
  EXPECT_EQ(resumed.state().previewSquares.fill(0), 123);
  EXPECT_EQ(resumed.state().board.squares().fill(coor(1, 1)), kWhite);
}

TEST(SavedGame, CellsTakeNumbersAndEmptyAsTruthAndKeepTheirValueForOtherTexts) {
  Game game;
  SetUpFreshGame(game);
  const std::string base = game.Bytes();
  // Lines 21.. are row 25, columns 1..10.
  std::string bytes = WithLine(base, 21, "1");
  bytes = WithLine(bytes, 22, "-1");
  bytes = WithLine(bytes, 23, "\"True\"");
  bytes = WithLine(bytes, 24, "abc");
  bytes = WithLine(bytes, 25, "");
  bytes = WithLine(bytes, 26, "0");
  Game resumed(3);
  // Columns 4 and 5 both start out settled. That separates a text that is no truth value, which
  // leaves column 4 settled, from an empty field, which counts as false and frees column 5.
  resumed.state().board.Settle(4, 25);
  resumed.state().board.Settle(5, 25);
  resumed.Resume(bytes);
  const Board& row = resumed.state().board;
  EXPECT_TRUE(row.occupied(1, 25) && row.occupied(2, 25) && row.occupied(3, 25));
  EXPECT_TRUE(row.occupied(4, 25)); // "abc" is no truth value: the cell keeps its value
  EXPECT_FALSE(row.occupied(5, 25));
  EXPECT_FALSE(row.occupied(6, 25));
}

TEST(SavedGame, NameInTheFileNeverChangesWhoThePlayerIs) {
  Game game;
  game.program.playerName = "../../MALLORY";
  const std::string bytes = game.Bytes();
  EXPECT_NE(bytes.find("\"../../MALLORY\""), std::string::npos);

  Game resumed;
  resumed.program.playerName = "ANN";
  resumed.Resume(bytes);
  EXPECT_EQ(resumed.program.playerName, "ANN");
  // Saving again writes the name of whoever plays now; the name read from the file is not carried
  // on.
  EXPECT_NE(resumed.Bytes().find("\"ANN\""), std::string::npos);
}

// A field out of range for its destination counts as unreadable: the
// destination keeps its value, and every later field is still read.
TEST(SavedGame, ValuesOutOfRangeAreSkippedAndPlayGoesOnInsideTheBoard) {
  struct Case {
    int line;
    const char* text;
    bool taken;
  };
  // clang-format off
  const Case cases[] = {
      {4, "7", true},          {4, "8", false},       {4, "-1", false},      {4, "2.5", false},
      {4, "#TRUE#", false},    {4, "\"3\"", false},   {4, "", true},         {5, "9", false},
      {6, "1", true},         {6, "27", false},      {6, "0", false},       {6, "-2147483649", false},
      {7, "0", true},          {7, "10", false},      {7, "-1", false},      {9, "16777215", true},
      {9, "16777216", false},  {9, "-1", false},      {10, "-5", false},     {11, "4", true},
      {11, "0", false},        {11, "5", false},      {12, "5", false},      {13, "0", true},
      {13, "19", false},       {13, "-1", false},     {14, "-1", false},     {14, "32767", true},
      {14, "32768", false},    {18, "-5", false},     {18, "99999", false},  {18, "32767", true},
      {8, "123456789", true},  {8, "\"2\"", false},   {3, "2147483648", false},
      // The game screen's marks take only what the game writes for them.
      {19, "250", true},       {19, "\"any\"", false},  {19, "17", false},
      {20, "11", true},        {20, "12", false},     {20, "0", false},
  };
  // clang-format on
  Game base(21);
  base.Ticks(40);
  const std::string valid = base.Bytes();
  for (const Case& c : cases) {
    Game game(22);
    game.PrepareResume();
    const SavedView before = Snapshot(game);
    game.Load(WithLine(valid, c.line, c.text));
    Game reference(22); // the same load with the field left out
    reference.PrepareResume();
    reference.Load(valid);
    const SavedView after = Snapshot(game);
    const SavedView expected = Snapshot(reference);
    EXPECT_EQ(SettledCells(after.game.board), SettledCells(expected.game.board)) << c.line << " " << c.text;
    EXPECT_EQ(after.game.previewSquares, expected.game.previewSquares) << c.line << " " << c.text;
    const auto field = [&](const SavedView& saved) -> std::string {
      const GameState& s = saved.game;
      switch (c.line) {
      case 3: return std::to_string(s.score);
      case 4: return Shown(s.piece.type);
      case 5: return Shown(s.next.type);
      case 6: return Shown(s.piece.at.row);
      case 7: return Shown(s.piece.at.column);
      case 8: return Shown(saved.traces.dropPasses);
      case 9: return Shown(s.piece.colour);
      case 10: return Shown(s.next.colour);
      case 11: return Shown(s.piece.orientation);
      case 12: return Shown(saved.traces.triedOrientation);
      case 13: return std::to_string(s.level);
      case 14: return std::to_string(s.linesCleared);
      case 18: return Shown(s.linesMark);
      case 19: return saved.marks.boardWalked ? "walked" : "not walked";
      default: return Shown(saved.marks.scoresReadTo);
      }
    };
    if (c.line == 13) {
      // The level always follows the line count after loading.
      EXPECT_EQ(field(after), field(expected)) << c.line << " " << c.text;
    } else if (c.taken) {
      EXPECT_NE(field(after), field(before)) << c.line << " " << c.text;
    } else {
      EXPECT_EQ(field(after), field(before)) << c.line << " " << c.text;
    }
    // Play on: every step stays inside the board (checked by the sanitizers).
    for (int k = 0; k < 40 && !game.state().gameEnded; ++k) {
      game.engine.Tick();
      game.engine.MultiplierSecond();
      game.Key(37 + k % 4);
    }
  }
}

TEST(SavedGame, FileOnDiskIsReplacedWholeAndCountsAsAGameToContinue) {
  TempFolder folder;
  const std::string path = folder.File("ANN.fsav");
  EXPECT_FALSE(HasSavedGame(path));
  testing::WriteFile(path, "");
  EXPECT_FALSE(HasSavedGame(path));
  Game game(13);
  game.Ticks(12);
  ASSERT_TRUE(SaveGame(path, game.state(), game.traces(), game.marks, game.program.playerName));
  EXPECT_TRUE(HasSavedGame(path));
  EXPECT_EQ(testing::ReadFile(path), game.Bytes());

  Game resumed(14);
  resumed.PrepareResume();
  GameState loading = resumed.state();
  MoveTraces tracing = resumed.traces();
  ASSERT_TRUE(LoadGame(path, loading, tracing, resumed.marks));
  resumed.engine.FinishLoad(std::move(loading), tracing);
  EXPECT_EQ(Snapshot(resumed), Snapshot(game));

  EXPECT_FALSE(
      SaveGame(folder.File("ANN.fsav/inside"), game.state(), game.traces(), game.marks, game.program.playerName));
  DeleteSavedGame(path);
  DeleteSavedGame(path); // a second time is no error
  EXPECT_FALSE(HasSavedGame(path));
}

} // namespace
} // namespace falbrik
