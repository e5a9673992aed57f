#pragma once
// The memory benchmark (FALBRIK_BENCH=memory): the player's path through the
// program, driven by key presses as a player makes them. The title screen
// plays its music for a while, Enter starts a game, the drop key is held
// until the game is over, a new best score is entered, and Enter plays again,
// FALBRIK_BENCH_GAMES games in all (5 by default). The peak memory so far is
// printed at each moment (title, first game, first results, the last game);
// then the process ends.

namespace falbrik {

void StartMemoryBench();

} // namespace falbrik
