#include "tables_client/keeper_call.h"

#include <chrono>

#include "storage/score_lock.h"

namespace falbrik {

namespace {

// The keeper waits at most kScoreLockPatience for another copy; past this
// it is stopped and the player told.
constexpr std::chrono::milliseconds kKeeperPatience = kScoreLockPatience + std::chrono::seconds(5);

} // namespace

KeeperCall::KeeperCall() {
  limit_.setSingleShot(true);
  limit_.setInterval(kKeeperPatience);
  connect(&limit_, &QTimer::timeout, this, [this] {
    if (process_) process_->kill();
  });
}

KeeperCall::~KeeperCall() {
  if (process_) {
    process_->disconnect();
    process_->kill();
    process_->waitForFinished(1000);
  }
}

void KeeperCall::Run(std::string keeper, const KeeperRequest& request, Done done) {
  calls_.push_back({std::move(keeper), KeeperLine(request), std::move(done)});
  if (calls_.size() == 1) StartFirst();
}

void KeeperCall::StartFirst() {
  const Call& call = calls_.front();
  process_ = std::make_unique<QProcess>();
  QProcess* process = process_.get();
  connect(process, &QProcess::finished, this, [this, process] {
    const QByteArray answer = process->readAllStandardOutput();
    EnteredTables entered;
    std::string why;
    if (ParseKeeperAnswer(answer.toStdString(), entered, why))
      Finish(FileResult::Done(), entered);
    else
      Finish(FileResult::Failed("The score keeper: " + why), {});
  });
  connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart)
      Finish(FileResult::Failed("The score keeper could not be started: " + process->errorString().toStdString()), {});
  });
  process->start(QString::fromStdString(call.keeper), {}, QIODevice::ReadWrite);
  process->write(call.line.data(), static_cast<qint64>(call.line.size()));
  process->closeWriteChannel();
  limit_.start();
}

void KeeperCall::Finish(const FileResult& result, const EnteredTables& entered) {
  if (calls_.empty()) return;
  limit_.stop();
  Call call = std::move(calls_.front());
  calls_.pop_front();
  process_.release()->deleteLater(); // it may be on its way back through this
  call.done(result, entered);
  if (!calls_.empty()) StartFirst();
}

} // namespace falbrik
