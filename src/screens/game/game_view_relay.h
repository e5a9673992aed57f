#pragma once
// The engine lives for the whole run, the game window only while it is open:
// the engine talks to this relay, which passes each call on to the game
// screen while its window is open, or drops it while none is.

#include "engine/game_view.h"

namespace falbrik {

class GameViewRelay final : public GameView {
public:
  void SetTarget(GameView* target) { target_ = target; }
  GameView* target() const { return target_; }

  void SetTickPeriod(std::chrono::milliseconds period) override {
    if (target_) target_->SetTickPeriod(period);
  }
  void TakeFocus() override {
    if (target_) target_->TakeFocus();
  }
  void GameOver() override {
    if (target_) target_->GameOver();
  }

private:
  GameView* target_ = nullptr;
};

} // namespace falbrik
