#pragma once
// A request to the score keeper that never freezes a window: the keeper
// runs as a process of its own, and its answer is taken when it ends.
// Requests run one after another, in the order they were asked for.
//
// The keeper runs as its own account, so this program can neither stop nor
// kill it: a keeper that gives no answer in time is left to end on its own,
// and so is one still running when this program ends.

#include <QObject>
#include <QTimer>

#include <chrono>
#include <deque>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "storage/file_result.h"
#include "storage/keeper_request.h"
#include "storage/score_lock.h"

class QProcess;

namespace falbrik {

// How long a request waits for the keeper's answer: the keeper waits at
// most kScoreLockPatience for another copy, and needs more besides to play
// a long game's record again before it takes the lock. A game that gave up
// too soon would keep a result the keeper entered, and be told later that
// its seeds were used.
inline constexpr std::chrono::milliseconds kKeeperPatience = kScoreLockPatience + std::chrono::seconds(20);

class KeeperCall final : public QObject {
public:
  struct Outcome {
    FileResult result = FileResult::Done(); // Done when the keeper answered "ok"
    EnteredTables entered;                  // for "prove": the tables the result entered
    std::optional<std::uint64_t> seed;      // for "deal": the seed dealt
    // The keeper could not read the request (exit status 2): asked again,
    // it would refuse it again.
    bool refused = false;
    // The keeper will not confirm the game (exit status 3): `result`'s
    // reason is the keeper's own, and proving the record again changes
    // nothing. Any failure but these two may pass.
    bool notConfirmed = false;
  };
  using Done = std::function<void(const Outcome& outcome)>;

  explicit KeeperCall(std::chrono::milliseconds patience = kKeeperPatience);
  // A keeper still running is left to end on its own; nothing waits for it.
  ~KeeperCall() override;

  // Runs the keeper at `keeper` with the request's input (KeeperInput) on
  // its standard input; `done` gets its answer, or why there was none (it
  // could not be started, ended without one, or gave none within the
  // patience).
  void Run(std::string keeper, const KeeperRequest& request, Done done);

  // True while a request waits for the keeper.
  bool waiting() const { return !calls_.empty(); }

private:
  struct Call {
    std::string keeper;
    std::string input;
    Done done;
  };
  void StartFirst();
  void Answered(QProcess& process, int exitCode, bool exitedNormally);
  void Finish(const Outcome& outcome);
  void LetGoOfProcess();

  std::chrono::milliseconds patience_;
  std::deque<Call> calls_;
  QProcess* process_ = nullptr; // the first call's keeper; it deletes itself once let go
  QTimer limit_;
};

} // namespace falbrik
