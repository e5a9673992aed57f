#pragma once
// Steps under the tables' lock that never freeze a window. The first try is
// made at once, so that a free lock costs no turn of the event loop; while
// another copy holds it, the next tries come from a timer and the window
// keeps painting, for at most kScoreLockPatience. Steps run in the order
// they were asked for.

#include <QObject>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <string>

#include "storage/file_result.h"

namespace falbrik {

class ScoreLockWait final : public QObject {
public:
  ScoreLockWait();

  // Runs `locked` while the lock of the score file at `scorePath` is held,
  // then `done` with success; or `done` with why the lock could not be had,
  // without running `locked`.
  void Run(std::string scorePath, std::function<void()> locked, std::function<void(const FileResult&)> done);

  // True while a step waits for another copy.
  bool waiting() const { return !steps_.empty(); }

private:
  struct Step {
    std::string scorePath;
    std::function<void()> locked;
    std::function<void(const FileResult&)> done;
    std::chrono::steady_clock::time_point deadline;
  };
  void TryFirst();

  std::deque<Step> steps_;
  QTimer retry_;
};

} // namespace falbrik
