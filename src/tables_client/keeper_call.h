#pragma once
// A request to the score keeper that never freezes a window: the keeper
// runs as a process of its own, and its answer is taken when it ends.
// Requests run one after another, in the order they were asked for.

#include <QObject>
#include <QProcess>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "storage/file_result.h"
#include "storage/keeper_request.h"

namespace falbrik {

class KeeperCall final : public QObject {
public:
  using Done = std::function<void(const FileResult& result, const EnteredTables& entered)>;

  KeeperCall();
  ~KeeperCall() override;

  // Runs the keeper at `keeper` with the request on its standard input;
  // `done` gets its outcome, or why there was none (it could not be started,
  // or gave no answer within its own wait for the tables and more).
  void Run(std::string keeper, const KeeperRequest& request, Done done);

  // True while a request waits for the keeper.
  bool waiting() const { return !calls_.empty(); }

private:
  struct Call {
    std::string keeper;
    std::string line;
    Done done;
  };
  void StartFirst();
  void Finish(const FileResult& result, const EnteredTables& entered);

  std::deque<Call> calls_;
  std::unique_ptr<QProcess> process_;
  QTimer limit_;
};

} // namespace falbrik
