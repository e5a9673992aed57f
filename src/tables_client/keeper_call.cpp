#include "tables_client/keeper_call.h"

#include <QProcess>

#include <utility>

#include "text/text.h"

namespace falbrik {

namespace {

// The longest reason of the keeper's that is shown as it came: the form is
// one short sentence.
constexpr std::size_t kMaxReasonBytes = 600;

KeeperCall::Outcome Failed(std::string why, bool refused = false, bool notConfirmed = false) {
  KeeperCall::Outcome outcome;
  outcome.result = FileResult::Failed(std::move(why));
  outcome.refused = refused;
  outcome.notConfirmed = notConfirmed;
  return outcome;
}

// The keeper is another account's program: its reason is shown only when it
// has the form of one, and a word on it otherwise.
std::string ShownReason(std::string why) {
  if (why.size() > kMaxReasonBytes || HasControlCharacter(why)) return "the score keeper's answer was not understood";
  return why;
}

bool Is(int exitCode, KeeperStatus status) { return exitCode == static_cast<int>(status); }

} // namespace

KeeperCall::KeeperCall(std::chrono::milliseconds patience) : patience_(patience) {
  limit_.setSingleShot(true);
  connect(&limit_, &QTimer::timeout, this, [this] {
    LetGoOfProcess();
    Finish(Failed("The score keeper gave no answer within " +
                  std::to_string(std::chrono::duration_cast<std::chrono::seconds>(patience_).count()) +
                  " seconds; it may still be waiting for the tables."));
  });
}

KeeperCall::~KeeperCall() { LetGoOfProcess(); }

void KeeperCall::Run(std::string keeper, const KeeperRequest& request, Done done) {
  calls_.push_back({std::move(keeper), KeeperInput(request), std::move(done)});
  if (calls_.size() == 1) StartFirst();
}

void KeeperCall::StartFirst() {
  const Call& call = calls_.front();
  process_ = new QProcess;
  QProcess* process = process_;
  connect(process, &QProcess::finished, this, [this, process](int exitCode, QProcess::ExitStatus status) {
    Answered(*process, exitCode, status == QProcess::NormalExit);
  });
  connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart)
      Finish(Failed("The score keeper could not be started: " + process->errorString().toStdString()));
  });
  const std::string input = call.input;
  process->start(QString::fromStdString(call.keeper), {}, QIODevice::ReadWrite);
  // A keeper that cannot be started may be told so from within start():
  // that call is over, and another may have started in its place.
  if (process_ != process) return;
  process->write(input.data(), static_cast<qint64>(input.size()));
  process->closeWriteChannel();
  limit_.start(patience_);
}

void KeeperCall::Answered(QProcess& process, int exitCode, bool exitedNormally) {
  if (!exitedNormally) {
    Finish(Failed("The score keeper ended before it answered."));
    return;
  }
  KeeperAnswer answer;
  std::string why;
  const bool ok = ParseKeeperAnswer(process.readAllStandardOutput().toStdString(), answer, why);
  if (!ok) why = ShownReason(std::move(why));
  Outcome outcome;
  outcome.entered = answer.entered;
  outcome.seed = answer.seed;
  if (Is(exitCode, KeeperStatus::NotRead)) {
    outcome = Failed("The score keeper could not read the request: " + why, /*refused=*/true);
  } else if (Is(exitCode, KeeperStatus::NotConfirmed)) {
    outcome = Failed(ok ? "the score keeper gave no reason" : why, false, /*notConfirmed=*/true);
  } else if (!ok || exitCode != 0) {
    outcome =
        Failed("The score keeper: " + (ok ? "it answered ok, but ended with status " + std::to_string(exitCode) : why));
  }
  Finish(outcome);
}

void KeeperCall::Finish(const Outcome& outcome) {
  if (calls_.empty()) return;
  limit_.stop();
  Call call = std::move(calls_.front());
  calls_.pop_front();
  if (process_ != nullptr) {
    process_->disconnect(this);
    process_->deleteLater(); // it may be on its way back through this
    process_ = nullptr;
  }
  // The next request starts before `done` runs, which may ask for another
  // behind it.
  if (!calls_.empty()) StartFirst();
  call.done(outcome);
}

// Deleting a running QProcess kills it and waits for it to end, which a
// keeper running as its own account never does on our word: the window
// would freeze for the wait. Let go, it deletes itself once it has ended;
// a keeper still running when the program ends is simply left behind.
void KeeperCall::LetGoOfProcess() {
  if (process_ == nullptr) return;
  QProcess* process = std::exchange(process_, nullptr);
  process->disconnect(this);
  if (process->state() == QProcess::NotRunning) {
    process->deleteLater();
    return;
  }
  connect(process, &QProcess::finished, process, &QObject::deleteLater);
}

} // namespace falbrik
