/*
 * Plays a recorded game again in a window, paced by a single-shot timer. Opening builds a player
 * on the record and a window on the player's game, then runs the first step. A step takes events
 * up to the next tick, shows the result and starts the timer for that tick; the handler marks the
 * tick as due and steps again, until no event can be taken. Steps have an effect only in the
 * Playing phase.
 */
#include "screens/watch/watch_screen.h"

#include <filesystem>

#include "storage/table_records.h"
#include "ui/precise_timer.h"

namespace falbrik {

namespace {

constexpr int kKeySpace = 32;
constexpr int kKeyEscape = 27;
constexpr int kKeyRight = 39;
constexpr int kFastFactor = 4;

} // namespace

WatchScreen::WatchScreen(WatchScreenServices services) : services_(std::move(services)) {
  SetUpPreciseTimer(stepTimer_, std::chrono::milliseconds(1), "watchStep");
  // Single-shot, so the play goes on only because each step starts the timer again; the start also
  // replaces the interval set here.
  stepTimer_.setSingleShot(true);
  connect(&stepTimer_, &QTimer::timeout, this, &WatchScreen::StepTimer);
}

WatchScreen::~WatchScreen() = default;

void WatchScreen::Tell(QWidget* owner, const std::string& text) {
  services_.dialogs.ShowMessage(owner, text, kApplicationTitle);
}

bool WatchScreen::OpenEntry(KeptTable table, const std::string& storedName, QWidget* owner) {
  std::optional<GameRecord> record;
  const FileResult read = ReadTableRecord(services_.session.tables, table, storedName, record);
  if (!read) {
    Tell(owner, "The game of " + storedName + " cannot be watched: " + read.reason());
    return false;
  }
  // The read succeeded but gave no record, which is told apart from a failed read above.
  if (!record) {
    Tell(owner, "The game of " + storedName +
                    " cannot be watched: no record of it is kept (it was played before records were kept).");
    return false;
  }
  return Open(std::move(*record), storedName, owner);
}

bool WatchScreen::OpenFile(const std::string& path, QWidget* owner) {
  std::optional<GameRecord> record;
  const FileResult read = ReadRecordFile(path, record);
  if (!read || !record) {
    Tell(owner, path + " cannot be watched: " + (read ? "there is no such file." : read.reason()));
    return false;
  }
  // Taken before the record is moved from on the next line; a record without a player goes by its
  // file name, without the folders.
  const std::string whose = record->player ? *record->player : std::filesystem::path(path).filename().string();
  return Open(std::move(*record), whose, owner);
}

bool WatchScreen::Open(GameRecord record, const std::string& whose, QWidget* owner) {
  // On the heap, so that the record keeps its address when ownership passes to record_: the player
  // reads it there.
  auto kept = std::make_unique<GameRecord>(std::move(record));
  auto player = std::make_unique<RecordPlayer>(*kept);
  // Checked before anything open is touched: a refused record leaves the window and game already
  // showing as they were.
  if (!player->Upcoming() && !player->partOpen()) {
    Tell(owner, "The game of " + whose + " cannot be watched: " + player->refusal() + ".");
    return false;
  }
  // The old window draws the old player's game, so it closes before that player is replaced. This
  // does not call services_.closed, as another window follows at once.
  CloseWindow();
  record_ = std::move(kept);
  player_ = std::move(player);
  whose_ = whose;
  fast_ = false;
  tickDue_ = false;
  continuing_ = false;
  shownPart_ = player_->partIndex();
  phase_ = WatchPhase::Playing;
  window_.Open(player_->game().state(), WatchActions{
                                            .keyDown = [this](KeyPress key) { KeyDown(key); },
                                            .closeAsked = [this] { Close(); },
                                        });
  static_cast<void>(player_->TakeSquareChanges()); // a new window paints every square anyway
  window_->ShowCounters(game());
  ShowState();
  window_->show();
  window_->activateWindow();
  // No tick is due yet, so this takes only what comes before the first tick and then waits for it.
  Step();
  return true;
}

void WatchScreen::StepTimer() {
  if (continuing_)
    continuing_ = false;
  else
    tickDue_ = true;
  Step();
}

// Events up to the next tick come at once: the screen gave them to the
// engine between two ticks, with no wait the record could tell.
bool WatchScreen::TakeUntilTick() {
  for (int taken = 0; taken < kMaxEventsPerStep; ++taken) {
    const std::optional<GameEvent> next = player_->Upcoming();
    if (!next) return false;
    if (*next == GameEvent::Tick) {
      // One due mark pays for one tick. With Tick, A, B, Tick ahead and the mark set, the first
      // three are taken and the second Tick waits.
      if (!tickDue_) return true;
      tickDue_ = false;
    }
    if (!player_->TakeNext()) return false;
  }
  // Past the bound: the rest follows on the next turn of the event loop.
  continuing_ = true;
  stepTimer_.start(0);
  return true;
}

void WatchScreen::Step() {
  if (phase_ != WatchPhase::Playing) return;
  const bool waits = TakeUntilTick();
  // Shown before the end is handled, so the last events taken still reach the window.
  ShowGame();
  if (!waits) {
    phase_ = WatchPhase::Ended;
    stepTimer_.stop();
    ShowState();
    return;
  }
  if (!continuing_) WaitForTick();
}

void WatchScreen::WaitForTick() {
  const std::chrono::milliseconds period = game().tickPeriod;
  // Starting a running timer restarts its wait. The period is read afresh each time, so a change
  // made by the events just taken counts at once; the division drops fractions, 450 ms becoming
  // 112.
  stepTimer_.start(fast_ ? period / kFastFactor : period);
}

void WatchScreen::ShowGame() {
  if (!window_) return;
  if (player_->partIndex() != shownPart_) {
    // A continued part opened the game afresh under the fields.
    shownPart_ = player_->partIndex();
    static_cast<void>(player_->TakeSquareChanges());
    window_->SyncAllSquares(game());
  } else {
    window_->SyncSquares(player_->TakeSquareChanges());
  }
  window_->ShowCounters(game());
}

void WatchScreen::ShowState() {
  if (!window_) return;
  const QString whose = QString::fromStdString(whose_);
  QString title = QStringLiteral("Falbrik - watching %1").arg(whose);
  QString note = QStringLiteral("Watching %1").arg(whose);
  switch (phase_) {
  case WatchPhase::Playing:
    if (fast_) note += QStringLiteral("\nfour times as fast");
    break;
  case WatchPhase::Paused:
    title += QStringLiteral(" (paused)");
    note += QStringLiteral("\nPaused");
    break;
  case WatchPhase::Ended:
    title += QStringLiteral(" - End of the game");
    note = QStringLiteral("End of the game of %1").arg(whose);
    if (player_->refused())
      note += QStringLiteral("\nThe record plays no further: %1.").arg(QString::fromStdString(player_->refusal()));
    break;
  case WatchPhase::Closed: break;
  }
  window_->ShowState(title, note);
}

void WatchScreen::KeyDown(KeyPress key) {
  if (key.code == kKeyEscape || IsCtrlX(key)) {
    Close();
    return;
  }
  if (key.code == kKeySpace && phase_ == WatchPhase::Playing) {
    phase_ = WatchPhase::Paused;
    stepTimer_.stop();
  } else if (key.code == kKeySpace && phase_ == WatchPhase::Paused) {
    // The tick that waited starts its wait again.
    phase_ = WatchPhase::Playing;
    WaitForTick();
  } else if (key.code == kKeyRight && phase_ != WatchPhase::Ended) {
    fast_ = !fast_;
    // The wait begins again in full at the new pace; while paused only the flag changes, and
    // resuming uses it.
    if (phase_ == WatchPhase::Playing) WaitForTick();
  } else {
    return;
  }
  ShowState();
}

void WatchScreen::CloseWindow() {
  phase_ = WatchPhase::Closed;
  stepTimer_.stop();
  window_.Close();
}

void WatchScreen::Close() {
  // Keeps a second call from reporting the same closing twice.
  if (phase_ == WatchPhase::Closed) return;
  CloseWindow();
  if (services_.closed) services_.closed();
}

} // namespace falbrik
