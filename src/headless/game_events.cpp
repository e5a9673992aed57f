/*
 * Maps moves to recordable events and events back to engine calls, so that what EventOf makes of a
 * move, or of no move, reaches Engine::Apply unchanged through Take.
 */
#include "headless/game_events.h"

namespace falbrik {

GameEvent EventOf(std::optional<Move> move) {
  if (!move) return GameEvent::OtherKey;
  switch (*move) {
  case Move::Rotate: return GameEvent::Rotate;
  case Move::Left: return GameEvent::Left;
  case Move::Right: return GameEvent::Right;
  case Move::Drop: return GameEvent::Drop;
  }
  return GameEvent::OtherKey;
}

StepResult Take(Engine& engine, GameEvent event) {
  switch (event) {
  case GameEvent::Tick: return engine.Tick();
  case GameEvent::MultiplierSecond: engine.MultiplierSecond(); return {};
  case GameEvent::Rotate: return engine.Apply(Move::Rotate);
  case GameEvent::Left: return engine.Apply(Move::Left);
  case GameEvent::Right: return engine.Apply(Move::Right);
  case GameEvent::Drop: return engine.Apply(Move::Drop);
  // Still passed on, since Apply runs ErrorTrap even without a move while the game lasts.
  case GameEvent::OtherKey: return engine.Apply(std::nullopt);
  case GameEvent::End: return engine.End();
  case GameEvent::MultiplierRestart: return {};
  }
  return {};
}

} // namespace falbrik
