#pragma once
// Where the open game is in its life, and the one rule of what that allows:
// which of the screen's three timers run, and what a tick or a player's
// action may do. The screen sets the phase and the timers follow it; no
// timer is read to learn the phase.

#include <cstdint>
#include <initializer_list>

namespace falbrik {

enum class GamePhase {
  Closed,  // no window
  Running, // pieces fall
  Paused,  // the board hidden, the about text shown
  // A box of the screen stands over the game (the command help, a message):
  // the game's clock stands, its music plays on.
  HeldByBox,
  // "Are you sure you want to END this game?" is open: the pieces stand;
  // the multiplier's second runs on, as it only copies the line count.
  AskingToEnd,
  AskingToSave, // leaving: "Would you like to SAVE this game?" is open
  Closing,      // the closing steps run; the window goes at their end
};

// What may happen to the open game: the timers' ticks and the player's
// actions.
enum class GameAction {
  GravityTick,    // GAMETIMER
  MultiplierMark, // multiplier
  MusicRestart,   // tmrPlay
  MovePiece,      // a game key: rotate, drop, left or right
  Pause,          // "Pause Game", "About Falbrik", Esc or P
  Resume,         // "Resume", Esc or P
  Commands,       // the command help
  Sound,          // "Turn Sound Off", "Turn Sound On"
  AskToEnd,       // "New Game"
  EndGame,        // the game is over: the results come next
  Leave,          // "Save / Exit", Ctrl+X, the window manager's close
};

// What a phase does with a timer as it begins: start it unless it runs
// already, stop it, or leave it as the phase before left it.
enum class TimerRule { Run, Stop, Keep };

struct PhaseTimers {
  TimerRule gravity;    // GAMETIMER
  TimerRule multiplier; // multiplier
  // tmrPlay: the sound steps start it while the music is to play; a phase
  // only ever stops it.
  TimerRule music;
};

namespace phase_rules {

using ActionSet = std::uint32_t;
static_assert(static_cast<int>(GameAction::Leave) < 32, "one bit for each action");

constexpr ActionSet Actions(std::initializer_list<GameAction> actions) {
  ActionSet set = 0;
  for (GameAction action : actions) set |= ActionSet{1} << static_cast<int>(action);
  return set;
}

struct Row {
  GamePhase phase;
  PhaseTimers timers;
  ActionSet allowed;
};

using enum GameAction;
using enum TimerRule;

// clang-format off
inline constexpr Row kRows[] = {
  //                          gravity  multiplier  music
  {GamePhase::Closed,       {Stop,    Stop,       Stop}, Actions({})},
  {GamePhase::Running,      {Run,     Run,        Keep}, Actions({GravityTick, MultiplierMark, MusicRestart, MovePiece,
                                                                  Pause, Commands, Sound, AskToEnd, EndGame, Leave})},
  {GamePhase::Paused,       {Stop,    Stop,       Stop}, Actions({MultiplierMark, Resume, Commands, Sound, AskToEnd,
                                                                  EndGame, Leave})},
  {GamePhase::HeldByBox,    {Stop,    Stop,       Keep}, Actions({MultiplierMark, MusicRestart})},
  {GamePhase::AskingToEnd,  {Stop,    Keep,       Keep}, Actions({MultiplierMark, MusicRestart})},
  {GamePhase::AskingToSave, {Stop,    Stop,       Keep}, Actions({MusicRestart})},
  {GamePhase::Closing,      {Stop,    Stop,       Keep}, Actions({MusicRestart})},
};
// clang-format on

// One row for each phase, in the order of GamePhase.
constexpr bool RowsInPhaseOrder() {
  int index = 0;
  for (const Row& row : kRows)
    if (static_cast<int>(row.phase) != index++) return false;
  return index == static_cast<int>(GamePhase::Closing) + 1;
}
static_assert(RowsInPhaseOrder());

constexpr const Row& RowOf(GamePhase phase) { return kRows[static_cast<int>(phase)]; }

} // namespace phase_rules

// Whether `action` may happen while the game is in `phase`.
constexpr bool Allows(GamePhase phase, GameAction action) {
  return (phase_rules::RowOf(phase).allowed >> static_cast<int>(action)) & 1u;
}

// What `phase` does with each timer as it begins.
constexpr PhaseTimers TimersIn(GamePhase phase) { return phase_rules::RowOf(phase).timers; }

} // namespace falbrik
