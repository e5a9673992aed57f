/*
 * Plays scripted games on a RecordingGame until they end and returns what it recorded, so tests
 * need not write records by hand. Small helpers open a new or continued game and play one piece;
 * the exported functions string them together, and one rewrites a saved position instead. No
 * chance enters here: the moves follow from the piece number, the seed and the game's state.
 */
#include "keeper/honest_record.h"

#include <chrono>
#include <utility>

#include "headless/headless_game.h"
#include "headless/recording_game.h"
#include "storage/saved_game.h"

namespace falbrik::testing {

namespace {

constexpr int kPiecesBeforeSave = 3;
constexpr int kPiecesBeforeNewGame = 2;

// The game screen opening: its controls, then the new game.
void OpenNew(RecordingGame& game, std::uint64_t seed) {
  game.engine().OpenControls();
  game.NewGame(seed);
}

// The game screen continuing a saved game, as HeadlessGame::OpenSaved does,
// recorded as a part after the earlier ones.
void OpenSaved(RecordingGame& game, std::uint64_t seed, const std::string& position, GameRecord earlier) {
  OpenNew(game, seed);
  game.engine().OpenControls();
  GameState loaded = game.engine().BeginResume();
  MoveTraces traces = game.engine().traces();
  SavedGameMarks marks;
  static_cast<void>(LoadGameFromBytes(position, loaded, traces, marks));
  game.engine().FinishLoad(std::move(loaded), traces);
  game.Continued(position, std::move(earlier));
}

// One piece: a tick to bring it in when none has come, a few moves aside
// (and a turn now and then) so that rows fill and some clear, then the drop
// key until it settles or the game ends.
void PlayPiece(RecordingGame& game, int piece) {
  if (!Accepts(game.state().piece, Move::Drop)) game.Tick();
  // The remainder less 4 gives -4 to 4, left when negative and right when positive: piece 1 with
  // seed 5 gives (7 + 5) % 9 - 4 = -1, one move left. As 7 and 9 share no factor, nine pieces in a
  // row take all nine offsets.
  const int aside = (piece * 7 + static_cast<int>(game.record().parts.back().seed % 9)) % 9 - 4;
  for (int k = 0; k < (aside < 0 ? -aside : aside); ++k) game.Apply(aside < 0 ? Move::Left : Move::Right);
  if (piece % 3 == 1) game.Apply(Move::Rotate);
  while (!game.state().gameEnded && !game.Apply(Move::Drop).settled) {}
}

} // namespace

GameRecord HonestRecord(const std::vector<std::uint64_t>& seeds, HonestEnd end) {
  RecordingGame game;
  int piece = 0;
  for (std::size_t k = 0; k < seeds.size(); ++k) {
    if (k == 0) {
      OpenNew(game, seeds[k]);
    } else {
      const std::string position = SavedGameBytes(game.state(), game.engine().traces(), {}, "ANN");
      // RecordAsSaved() runs as an argument, so the earlier parts are taken before OpenSaved
      // starts a new game on the same object.
      OpenSaved(game, seeds[k], position, game.RecordAsSaved());
    }
    if (k + 1 < seeds.size()) {
      for (int n = 0; n < kPiecesBeforeSave; ++n) PlayPiece(game, piece++);
      continue;
    }
    if (end == HonestEnd::NewGame) {
      for (int n = 0; n < kPiecesBeforeNewGame; ++n) PlayPiece(game, piece++);
      game.End();
    }
    while (!game.state().gameEnded) PlayPiece(game, piece++);
  }
  return game.record();
}

GameRecord GravityRecord(std::uint64_t seed) {
  RecordingGame game;
  OpenNew(game, seed);
  std::chrono::milliseconds sinceMark{0};
  bool newPiece = false;
  while (!game.state().gameEnded) {
    if (newPiece && Accepts(game.state().piece, Move::Drop)) game.Apply(Move::Drop);
    sinceMark += game.state().tickPeriod;
    newPiece = game.Tick().settled || !Accepts(game.state().piece, Move::Drop);
    if (sinceMark >= std::chrono::seconds(1)) {
      game.MultiplierSecond();
      // Subtracting keeps the remainder: with ticks of 300 ms the fourth reaches 1200 ms and
      // leaves 200, so the next mark comes after three more.
      sinceMark -= std::chrono::seconds(1);
    }
  }
  return game.record();
}

GameRecord MirroredRecord(const GameRecord& record) {
  RecordingGame game;
  OpenNew(game, record.parts.at(0).seed);
  for (const EventRun& run : record.parts[0].runs) {
    // The mirrored game can end sooner than the original, so the end is tested before each event,
    // even within a run.
    for (std::uint32_t n = 0; n < run.count && !game.state().gameEnded; ++n) {
      switch (run.event) {
      case GameEvent::Tick: game.Tick(); break;
      case GameEvent::MultiplierSecond: game.MultiplierSecond(); break;
      case GameEvent::Rotate: game.Apply(Move::Rotate); break;
      case GameEvent::Left: game.Apply(Move::Right); break;
      case GameEvent::Right: game.Apply(Move::Left); break;
      case GameEvent::Drop: game.Apply(Move::Drop); break;
      case GameEvent::OtherKey: game.Apply(std::nullopt); break;
      case GameEvent::End: game.End(); break;
      case GameEvent::MultiplierRestart: game.MultiplierRestart(); break;
      }
    }
  }
  while (!game.state().gameEnded) PlayPiece(game, 0);
  return game.record();
}

std::string EditedPosition(std::uint64_t seed, const std::string& position, std::int32_t extraScore) {
  HeadlessGame game(seed);
  static_cast<void>(game.OpenSaved(position));
  // This is a copy: the score changes only in the bytes written, beside the traces and marks the
  // game holds.
  GameState edited = game.state();
  edited.score += extraScore;
  return SavedGameBytes(edited, game.traces(), game.marks, "ANN");
}

} // namespace falbrik::testing
