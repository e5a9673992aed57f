#pragma once
// The watch window's screen: a game record played again at the game's own
// pace through the record player, shown on a window built fresh for each
// record. The app holds one for the whole run. Each gravity tick waits the
// tick period in force (a quarter of it while fast), and every other event
// follows the tick before it at once. Watching writes nothing: no table,
// saved game, setting or record.

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "headless/record_player.h"
#include "screens/watch/watch_window.h"
#include "storage/game_record.h"
#include "storage/session.h"
#include "storage/table_record_names.h"
#include "ui/dialogs.h"
#include "ui/owned_window.h"

namespace falbrik {

struct WatchScreenServices {
  const Session& session; // the tables' place, for their kept records
  Dialogs& dialogs;
  // After the window closed: back to whatever opened it. May be empty.
  std::function<void()> closed;
};

enum class WatchPhase {
  Closed,  // no window
  Playing, // the record plays on
  Paused,  // Space: held where it stands
  Ended,   // the record's end, or where it could not be played further
};

// How many events at most one step takes before it lets the window paint:
// a hostile record may hold millions with no tick between them.
inline constexpr int kMaxEventsPerStep = 10'000;

class WatchScreen final : public QObject {
public:
  explicit WatchScreen(WatchScreenServices services);
  ~WatchScreen() override;

  // Opens the window on the record kept for the entry of `storedName` in
  // `table` of the tables in use. False, and the player told plainly in a
  // box over `owner`, when none is kept (an entry from before records were
  // kept), or it cannot be read or played.
  bool OpenEntry(KeptTable table, const std::string& storedName, QWidget* owner);
  // Opens the window on the record in the file at `path`; false, told as
  // OpenEntry tells, when there is none or it is no record that plays.
  bool OpenFile(const std::string& path, QWidget* owner);
  // Opens the window on `record`, `whose` naming the player in its title.
  // False, and the player told over `owner`, when not one event of it can
  // be played.
  bool Open(GameRecord record, const std::string& whose, QWidget* owner);

  // The timer's handler, public so that tests can drive it without
  // waiting: the tick that waited is due; Step takes it.
  void StepTimer();
  // Takes the tick that is due, if one is, and every event after it up to
  // the next tick, then waits that tick's period; at the record's end the
  // window stays, showing the end.
  void Step();
  // A key in the window: Space pauses and resumes, Right switches between
  // the game's pace and four times it, Esc and Ctrl+X close.
  void KeyDown(KeyPress key);
  void Close();

  WatchPhase phase() const { return phase_; }
  bool fast() const { return fast_; }
  // The game as it stands; only while a window is open.
  const GameState& game() const { return player_->game().state(); }
  // Why the record could not be played to its end; empty when it could.
  const std::string& refusal() const { return player_->refusal(); }
  WatchWindow* window() const { return window_.get(); }
  const QTimer& stepTimer() const { return stepTimer_; }

private:
  // Takes events until the next tick, which waits; true when one waits.
  bool TakeUntilTick();
  void WaitForTick();
  void ShowGame();
  void ShowState();
  void Tell(QWidget* owner, const std::string& text);
  void CloseWindow();

  WatchScreenServices services_;
  WatchPhase phase_ = WatchPhase::Closed;
  bool fast_ = false;
  bool tickDue_ = false;    // the tick the timer waited for may be taken
  bool continuing_ = false; // the timer runs on a step cut short by kMaxEventsPerStep
  std::string whose_;
  std::size_t shownPart_ = 0;
  // The player reads the record in place: both live as long as the window.
  std::unique_ptr<GameRecord> record_;
  std::unique_ptr<RecordPlayer> player_;
  QTimer stepTimer_;
  OwnedWindow<WatchWindow> window_;
};

} // namespace falbrik
