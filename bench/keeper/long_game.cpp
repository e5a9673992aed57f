#include "long_game.h"

#include <algorithm>
#include <array>
#include <limits>

#include "headless/recording_game.h"
#include "state/board_geometry.h"

namespace falbrik::bench {

namespace {

using std::chrono::milliseconds;

// How good a board is to the bot: high stacks, holes under them and steps
// between columns cost; cleared rows earn.
double Rating(const GameState& game, int rowsCleared) {
  std::array<int, kColumns + 1> height{};
  int holes = 0;
  for (int column = 1; column <= kColumns; ++column) {
    for (int row = kRows; row >= 1; --row) {
      if (game.board.occupied(column, row)) {
        if (height[column] == 0) height[column] = row;
      } else if (height[column] > 0) {
        ++holes;
      }
    }
  }
  int total = 0, steps = 0;
  for (int column = 1; column <= kColumns; ++column) {
    total += height[column];
    if (column > 1) steps += std::abs(height[column] - height[column - 1]);
  }
  return -0.8 * total - 6.0 * holes - 0.4 * steps + 2.0 * rowsCleared;
}

struct Place {
  int turns = 0;
  int shift = 0; // columns, negative to the left
};

// Moves the piece to the place and lets it fall to rest by ticks, as the
// game then does (the drop key's two-row steps could pass an overhang that
// a tick stops on); false when the game ends on it.
bool Settle(Engine& engine, Place place) {
  for (int k = 0; k < place.turns; ++k) engine.Apply(Move::Rotate);
  const Move side = place.shift < 0 ? Move::Left : Move::Right;
  for (int k = 0; k < std::abs(place.shift); ++k) engine.Apply(side);
  for (int guard = 0; guard < 64; ++guard) {
    const StepResult step = engine.Tick();
    if (step.end) return false;
    if (step.settled) return true;
  }
  return true;
}

// Ticks until the new piece stands wholly on the board, where it takes
// moves; false when it lands or the game ends first.
bool BringIn(Engine& engine) {
  while (engine.state().piece.at.row > kRows - 2) {
    const StepResult step = engine.Tick();
    if (step.end || step.settled) return false;
  }
  return true;
}

template <typename F>
void ForEachPlace(const Engine& engine, F&& f) {
  const int turns = Accepts(engine.state().piece, Move::Rotate) ? 4 : 1;
  for (int t = 0; t < turns; ++t)
    for (int shift = -5; shift <= 5; ++shift) f(Place{t, shift});
}

// The place for the piece in play that leaves the best board once the next
// piece (the preview's) has been placed as well.
Place BestPlace(const Engine& engine) {
  Place best;
  double bestRating = -std::numeric_limits<double>::infinity();
  ForEachPlace(engine, [&](Place first) {
    Engine afterFirst = engine;
    const int before = engine.state().linesCleared;
    if (!Settle(afterFirst, first)) return;
    double rating = Rating(afterFirst.state(), afterFirst.state().linesCleared - before);
    if (BringIn(afterFirst)) {
      double bestSecond = -std::numeric_limits<double>::infinity();
      ForEachPlace(afterFirst, [&](Place second) {
        Engine afterSecond = afterFirst;
        if (Settle(afterSecond, second))
          bestSecond = std::max(bestSecond, Rating(afterSecond.state(), afterSecond.state().linesCleared - before));
      });
      rating = bestSecond;
    }
    if (rating > bestRating) {
      bestRating = rating;
      best = first;
    }
  });
  return best;
}

} // namespace

LongGame PlayLongGame(std::uint64_t seed, milliseconds atTopLevel) {
  RecordingGame game;
  game.engine().OpenControls();
  game.NewGame(seed);
  LongGame out;
  milliseconds sinceMark{0};
  bool placed = false;
  while (out.topLevelTime < atTopLevel) {
    const GameState& state = game.state();
    // A piece takes moves only once all of it stands on the board.
    if (!placed && state.piece.type > 0 && state.piece.at.row <= kRows - 2) {
      const Place place = BestPlace(game.engine());
      for (int k = 0; k < place.turns; ++k) game.Apply(Move::Rotate);
      const Move side = place.shift < 0 ? Move::Left : Move::Right;
      for (int k = 0; k < std::abs(place.shift); ++k) game.Apply(side);
      placed = true;
    }
    const milliseconds period = state.tickPeriod;
    if (sinceMark + period > milliseconds(1000)) {
      game.MultiplierSecond();
      sinceMark -= milliseconds(1000);
    }
    sinceMark += period;
    if (state.level == kHighestLevel) out.topLevelTime += period;
    const StepResult step = game.Tick();
    if (step.settled) placed = false;
    if (step.end) {
      out.ended = true;
      break;
    }
  }
  out.lines = game.state().linesCleared;
  out.record = game.record();
  return out;
}

} // namespace falbrik::bench
