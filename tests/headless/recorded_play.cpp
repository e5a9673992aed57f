#include "recorded_play.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <utility>
#include <variant>

#include "engine/engine_setup.h"
#include "engine/random.h"
#include "headless/headless_game.h"
#include "state/publicvars.h"
#include "storage/saved_game.h"
#include "support/positions.h"

namespace falbrik::testing {

namespace {

// The key codes of the default bindings, and one that is no move.
constexpr int kRotateKey = 38, kLeftKey = 37, kRightKey = 39, kDropKey = 40, kNoMoveKey = 65;

// The screen's marks as a run that showed the about text and read the whole
// table leaves them: a proof of the game must look past them.
constexpr SavedGameMarks kScreenMarks{
    .textBuilt = true, .boardWalked = true, .scoresReadTo = GameNumber<std::int16_t>(kWholeScoreTable)};

struct Placement {
  int turns = 0;
  int shift = 0; // columns, left below zero
};

// Turns, shifts and drops the falling piece until it settles; the last
// step's result.
template <typename Game>
StepResult Place(Game& game, const GameState& state, Placement placement) {
  for (int turn = 0; turn < placement.turns && Accepts(state.piece, Move::Rotate); ++turn) game.Apply(Move::Rotate);
  for (int step = 0; step < std::abs(placement.shift); ++step)
    game.Apply(placement.shift < 0 ? Move::Left : Move::Right);
  StepResult step;
  for (int drops = 0; drops < 2 * kRows && !step.settled && !step.end; ++drops) step = game.Apply(Move::Drop);
  return step;
}

// How well a board lies after a piece settled: rows cleared count for it;
// height, covered holes and a ragged top against it.
double Standing(const Board& board, int rowsCleared) {
  int heights = 0, holes = 0, ragged = 0, lastHeight = -1;
  for (int column = 1; column <= kColumns; ++column) {
    int height = 0;
    for (int row = kRows; row >= 1 && height == 0; --row)
      if (board.occupied(column, row)) height = row;
    for (int row = 1; row < height; ++row)
      if (!board.occupied(column, row)) ++holes;
    heights += height;
    if (lastHeight >= 0) ragged += std::abs(height - lastHeight);
    lastHeight = height;
  }
  return 0.76 * rowsCleared - 0.51 * heights - 0.36 * holes - 0.18 * ragged;
}

Placement BestPlacement(const Engine& engine) {
  Placement best;
  double bestStanding = -std::numeric_limits<double>::infinity();
  for (int turns = 0; turns < 4; ++turns) {
    for (int shift = -kColumns / 2; shift <= kColumns / 2; ++shift) {
      Engine trial = engine;
      const StepResult step = Place(trial, trial.state(), {turns, shift});
      if (step.end || !step.settled) continue;
      const double standing = Standing(trial.state().board, step.rowsCleared);
      if (standing > bestStanding) {
        bestStanding = standing;
        best = {turns, shift};
      }
    }
  }
  return best;
}

} // namespace

RecordedPlay::RecordedPlay(std::uint64_t seed) {
  game_.engine().OpenControls();
  game_.NewGame(seed);
  tickTimes_.emplace_back(0);
}

StepResult RecordedPlay::Took(StepResult step) {
  if (step.end && !end_) end_ = step.end;
  return step;
}

StepResult RecordedPlay::Tick() {
  for (int due = clock_.SecondsBeforeTick(state().tickPeriod); due > 0; --due) MultiplierSecond();
  if (!state().gameEnded) tickTimes_.back() += state().tickPeriod;
  return Took(game_.Tick());
}

StepResult RecordedPlay::Apply(std::optional<Move> move) { return Took(game_.Apply(move)); }

StepResult RecordedPlay::Key(int keyCode) {
  static const PublicVars defaults;
  return Apply(MoveForKey(keyCode, defaults.keys, state().piece));
}

void RecordedPlay::MultiplierRestart() {
  game_.MultiplierRestart();
  clock_.Restart();
}

void RecordedPlay::Mix(std::uint64_t mixSeed, int events) {
  Random mix(mixSeed);
  constexpr int kKeys[] = {kRotateKey, kLeftKey, kRightKey, kDropKey, kNoMoveKey};
  for (int n = 0; (events == kUntilTheEnd || n < events) && !end_; ++n) {
    const double r = mix.Next();
    if (r < 0.5)
      Tick();
    else if (r < 0.94)
      Key(kKeys[static_cast<int>(mix.Next() * std::size(kKeys))]);
    else if (r < 0.98)
      MultiplierSecond();
    else
      MultiplierRestart();
  }
}

void RecordedPlay::PlayToLevel(int level) {
  if (state().piece.type == 0) Tick(); // a new game's first piece comes in with its first tick
  for (int piece = 0; state().level < level && !end_; ++piece) {
    // A piece falls a little while the player makes up their mind.
    Tick();
    Tick();
    if (end_) return;
    if (piece % 37 == 0) Key(kNoMoveKey);
    if (piece % 53 == 0) MultiplierRestart();
    Place(*this, state(), BestPlacement(game_.engine()));
  }
}

std::string RecordedPlay::SavedBytes() const {
  return SavedGameBytes(state(), game_.engine().traces(), kScreenMarks, "ANN");
}

void RecordedPlay::SaveAndContinue(std::uint64_t seed) {
  EXPECT_FALSE(end_) << "a game that ended is saved no more";
  std::string position = SavedBytes();
  GameRecord saved = game_.RecordAsSaved();
  ContinueFrom(seed, std::move(position), std::move(saved));
}

void RecordedPlay::ContinueFrom(std::uint64_t seed, std::string position, std::optional<GameRecord> earlier) {
  // The screen's steps: a new game opened, the controls afresh, the saved
  // game read over it; then paused, and resumed later.
  Engine& engine = game_.engine();
  engine.OpenControls();
  game_.NewGame(seed);
  engine.OpenControls();
  GameState read = engine.BeginResume();
  MoveTraces traces = engine.traces();
  SavedGameMarks marks;
  const FileResult loaded = LoadGameFromBytes(position, read, traces, marks);
  EXPECT_TRUE(loaded.ok()) << loaded.reason();
  engine.FinishLoad(std::move(read), traces);
  game_.Continued(std::move(position), std::move(earlier));
  tickTimes_.emplace_back(0);
  MultiplierRestart();
  MultiplierSecond();
  MultiplierRestart();
}

std::string WellPosition(std::int16_t linesBefore, int pieceBottomRow) {
  HeadlessGame built(1);
  built.OpenNew();
  built.engine.Tick(); // the first piece comes in
  GameState& state = EngineSetup::State(built.engine);
  SettleRows(state, 1, {"#########.", "#########.", "#########.", "#########."});
  // The straight four's upright cells stand in its matrix's second column,
  // rows 1 to 4 of it.
  PlacePiece(built.engine, 2, 2, kColumns - 1, pieceBottomRow + 3);
  state.linesCleared = linesBefore;
  state.linesMark = linesBefore;
  return SavedGameBytes(state, built.traces(), SavedGameMarks{}, "ANN");
}

RecordPart Part(std::uint64_t seed, std::string_view events, bool saved, std::optional<std::string> position) {
  RecordPart part{seed, std::move(position), {}, saved};
  if (events.empty()) return part;
  const auto read = ReadGameRecord("Falbrik game record 1\npart 0\n" + std::string(events) + "\n");
  const GameRecord* record = std::get_if<GameRecord>(&read);
  EXPECT_NE(record, nullptr) << "events \"" << events << "\" do not read";
  if (record) part.runs = record->parts.front().runs;
  return part;
}

} // namespace falbrik::testing
