// What proving a game costs the score keeper: a record of a long game read
// and played again, as the keeper does before it enters a result. The game
// is played once, by a placing bot, at its level's pace: up to the highest
// level, then an hour there.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "headless/record_play.h"
#include "long_game.h"
#include "storage/game_record.h"

namespace falbrik::bench {
namespace {

const LongGame& AnHourAtTheTop() {
  static const LongGame game = PlayLongGame(20270103, std::chrono::hours(1));
  return game;
}

void ProveALongGame(benchmark::State& state) {
  const LongGame& game = AnHourAtTheTop();
  const std::string bytes = GameRecordBytes(game.record);
  RecordPlayed played;
  for (auto _ : state) {
    auto read = ReadGameRecord(bytes);
    played = PlayRecord(std::get<GameRecord>(read));
    benchmark::DoNotOptimize(played);
  }
  if (!played.playable) state.SkipWithError(("the long game does not play again: " + played.why).c_str());
  state.counters["record_bytes"] = static_cast<double>(bytes.size());
  state.counters["events"] = static_cast<double>(game.record.EventCount());
  state.counters["lines"] = game.lines;
  state.counters["top_level_minutes"] = std::chrono::duration<double, std::ratio<60>>(game.topLevelTime).count();
  state.counters["bot_lost"] = game.ended ? 1 : 0;
}
BENCHMARK(ProveALongGame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace falbrik::bench

BENCHMARK_MAIN();
