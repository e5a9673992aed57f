// Whole games played headless: random keys between gravity ticks until game
// over, then a new game. Reports engine events per second and the heap
// allocations made per event once a game has started.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "headless/headless_game.h"
#include "headless/recording_game.h"

namespace {

std::atomic<long> allocations{0};

} // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The counting operator new takes its memory from malloc, so free is the match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace falbrik {
namespace {

// Random keys between gravity ticks, three keys on average between two
// ticks, until game over, then a new game from a seed of its own. `play`
// takes a key code (0 for a tick) and gives the step's result; `view` is
// what a view does after each event; `newGame` starts the next game.
template <typename Play, typename View, typename NewGame>
void PlayWholeGames(benchmark::State& state, Play play, View view, NewGame newGame) {
  Random keys(2);
  constexpr int kCodes[] = {38, 37, 39, 40};
  long events = 0;
  long games = 0;
  long allocationsInPlay = 0;
  for (auto _ : state) {
    const long before = allocations.load(std::memory_order_relaxed);
    const StepResult step = play(keys.Next() < 0.25 ? 0 : kCodes[static_cast<int>(keys.Next() * 4)]);
    allocationsInPlay += allocations.load(std::memory_order_relaxed) - before;
    view();
    ++events;
    if (step.end) newGame(static_cast<std::uint64_t>(++games));
  }
  state.counters["events_per_s"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate);
  state.counters["allocs_per_event"] = static_cast<double>(allocationsInPlay) / static_cast<double>(events);
  state.counters["games"] = static_cast<double>(games);
}

void WholeGames(benchmark::State& state) {
  HeadlessGame game(1);
  game.OpenNew();
  PlayWholeGames(
      state, [&](int code) { return code == 0 ? game.engine.Tick() : game.Key(code); },
      [&] { game.engine.TakeSquareChanges(); }, [&](std::uint64_t seed) { game.engine.NewGame(seed); });
}
BENCHMARK(WholeGames)->MinTime(2.0);

// The same mix through the recording game, as the game screen plays: every
// event also goes into the game's record, which must allocate nothing in
// steady play (a new game reserves the record's room once).
void RecordedGames(benchmark::State& state) {
  RecordingGame game;
  game.engine().OpenControls();
  game.NewGame(1);
  const KeyBindings bindings;
  PlayWholeGames(
      state,
      [&](int code) { return code == 0 ? game.Tick() : game.Apply(MoveForKey(code, bindings, game.state().piece)); },
      [&] { game.engine().TakeSquareChanges(); }, [&](std::uint64_t seed) { game.NewGame(seed); });
}
BENCHMARK(RecordedGames)->MinTime(2.0);

} // namespace
} // namespace falbrik

BENCHMARK_MAIN();
