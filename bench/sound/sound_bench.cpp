// Opening the game music and starting it happens on the user-interface
// thread, so it must be quick (goal: under 20 ms), and a sound must be held
// in memory once (goal: one decoded copy, OpenAL's buffer).
//
// Runs on OpenAL's null output unless ALSOFT_DRIVERS says otherwise, so that
// the output's work is measured on machines without sound and nothing is
// heard on machines with it.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <string>

#include "sound/sound_player.h"
#include "sound/wave_file.h"

namespace {

const std::string kMusic2 = std::string(FALBRIK_BIN_DIR) + "/Music2.wav";

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// Open + Play on a player that already exists, as the game screen does.
void BM_OpenAndPlayMusic2(benchmark::State& state) {
  auto player = falbrik::MakeSoundPlayer();
  for (auto _ : state) {
    player->Open(kMusic2);
    player->Play();
  }
  if (player->Mode() != falbrik::PlayMode::Playing) state.SkipWithError("Music2.wav did not play");
}
BENCHMARK(BM_OpenAndPlayMusic2)->Unit(benchmark::kMillisecond);

// A new player each time, as each screen opening makes one.
void BM_NewPlayerOpenAndPlayMusic2(benchmark::State& state) {
  for (auto _ : state) {
    auto player = falbrik::MakeSoundPlayer();
    player->Open(kMusic2);
    player->Play();
    state.PauseTiming();
    player.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NewPlayerOpenAndPlayMusic2)->Unit(benchmark::kMillisecond);

void BM_DecodeMusic2(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(falbrik::ReadWaveFile(kMusic2));
}
BENCHMARK(BM_DecodeMusic2)->Unit(benchmark::kMillisecond);

// Heap held after Open + Play, in decoded copies of the sound.
void BM_MemoryHeldPerOpenSound(benchmark::State& state) {
  const auto decoded = falbrik::ReadWaveFile(kMusic2);
  const double decodedBytes = decoded ? static_cast<double>(decoded->samples.size() * 2) : 1.0;
  auto warmUp = falbrik::MakeSoundPlayer(); // the device is opened once, outside the measure
  double copies = 0;
  for (auto _ : state) {
    const std::size_t before = HeapInUse();
    auto player = falbrik::MakeSoundPlayer();
    player->Open(kMusic2);
    player->Play();
    copies = static_cast<double>(HeapInUse() - before) / decodedBytes;
  }
  state.counters["decoded_MB"] = decodedBytes / 1e6;
  state.counters["copies_held"] = copies;
}
BENCHMARK(BM_MemoryHeldPerOpenSound)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
  setenv("ALSOFT_DRIVERS", "null", /*overwrite=*/0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
