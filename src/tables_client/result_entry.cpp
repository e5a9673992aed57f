/*
 * Takes a finished game's result to the tables and settles what the player is told and what stays
 * on disk. Enter goes by the numbers or by the record, depending on who writes the tables. A
 * result that is sent is counted in waiting_, and its callback calls Arrived before it tells the
 * caller. One that fails for a passing reason goes to a file, which EnterKept sends again later
 * and removes after a final answer. KeepWaiting covers results whose answer has not come yet.
 */
#include "tables_client/result_entry.h"

#include <utility>

#include "storage/app_folder.h"

namespace falbrik {

namespace {

constexpr std::string_view kBreak = "\r\n\r\n";

// Paragraphs of a message box: what happened, why, and what becomes of it.
std::string Paragraphs(std::string_view opening, const std::string& why, std::string_view closing = {}) {
  std::string text = std::string(opening) + std::string(kBreak) + why;
  if (!closing.empty()) text += std::string(kBreak) + std::string(closing);
  return text;
}

// The reasons come as clauses, some of them whole sentences already.
std::string Sentence(std::string text) {
  if (!text.ends_with('.')) text += '.';
  return text;
}

// What the player is told about a result that could not be entered now.
std::string NotEntered(const TablesClient::Entry& entry, const FileResult& kept) {
  constexpr std::string_view opening = "Your result could not be entered in the high-score tables.";
  const std::string& why = entry.result.reason();
  // The two final refusals are tested before `kept`: for them the callers pass Done although
  // nothing was written, and falling through would promise a later entry.
  if (entry.notConfirmed) return NotConfirmedText(why);
  if (entry.refused)
    return Paragraphs(opening, why, "It is not kept: the score keeper would refuse it the same way every time.");
  if (!kept) return Paragraphs(opening, why, "It could not be kept to be entered later either: " + kept.reason());
  return Paragraphs("Your result could not be entered in the high-score tables now.", why,
                    "It is kept, and will be entered when you next start the game or finish a game.");
}

// What the player is told once the result kept from an earlier game has
// been asked for: `forgotten` is the removal of its file, when it entered
// or was refused for good.
std::string KeptEntry(const TablesClient::Entry& entry, const FileResult& forgotten) {
  if (entry.notConfirmed)
    return Paragraphs("Your result from an earlier game cannot be entered in the high-score tables.",
                      NotConfirmedText(entry.result.reason()), "It is no longer kept.");
  if (entry.refused)
    return Paragraphs("Your result from an earlier game cannot be entered in the high-score tables.",
                      entry.result.reason(),
                      "The score keeper would refuse it the same way every time, so it is no longer kept.");
  if (!entry.result)
    return Paragraphs("Your result from an earlier game could not be entered in the high-score tables yet.",
                      entry.result.reason(), "It stays kept, and will be entered later.");
  if (forgotten) return std::string(kEarlierResultEntered);
  return Paragraphs(kEarlierResultEntered, forgotten.reason(), "It will be entered again, which changes nothing.");
}

// True when asking again can change nothing: the result entered, the request was refused, or the
// game was not confirmed. Any other failure, such as a keeper that gave no answer in time, leaves
// the result worth keeping.
bool Final(const TablesClient::Entry& entry) { return entry.result || entry.refused || entry.notConfirmed; }

// What is told of a file of kept results that cannot be read; nothing
// without a folder of the player's own, where nothing was kept, and the
// title screen has said why no file of the player's can be.
std::string UnreadKept(const FileResult& read) {
  if (!OwnFolder(OwnFolderUse::OnlyLook).problem.empty()) return {};
  return Paragraphs("Your result from an earlier game could not be read.", read.reason());
}

} // namespace

std::string NotConfirmedText(std::string_view why) {
  return Sentence("This game could not be confirmed: " + std::string(why));
}

void ResultEntry::Enter(const std::string& playerName, const PendingResult& result, const GameProof& proof,
                        TablesClient::Tables start, Entered done) {
  // `start` goes only with the numbers; the record's way passes the client empty tables instead.
  if (client_.KeeperWrites())
    Prove(playerName, result, proof, std::move(done));
  else
    EnterNumbers(playerName, result, proof, std::move(start), std::move(done));
}

void ResultEntry::EnterNumbers(const std::string& playerName, const PendingResult& result, const GameProof& proof,
                               TablesClient::Tables start, Entered done) {
  // Counted before the client is called, so that Arrived finds the count raised even if the answer
  // comes from within the call.
  ++waiting_;
  waitingPlayer_ = playerName;
  waitingBest_ = BestOf(waitingBest_, result);
  // Kept beside the tables for watching; a game with no whole record keeps
  // none.
  std::string record = proof.unprovable.empty() ? GameRecordBytes(proof.record) : std::string();
  // The name and result are captured as copies because the caller's may be gone when the answer
  // comes. `this` is not, so this object must still exist then.
  client_.EnterResult(playerName, result.score, result.lines, std::move(record), std::move(start),
                      [this, playerName, result, done = std::move(done)](const TablesClient::Entry& entry) {
                        // Done first, so that waiting() is already false inside `done` when this
                        // was the last result on its way.
                        Arrived();
                        if (entry.result) {
                          done(entry, {});
                          return;
                        }
                        FileResult kept = FileResult::Done();
                        if (!entry.refused) kept = KeepPendingResult(PendingResultPath(playerName), result);
                        done(entry, NotEntered(entry, kept));
                      });
}

void ResultEntry::Prove(const std::string& playerName, const PendingResult& result, const GameProof& proof,
                        Entered done) {
  // Answered on the spot and never counted in waiting_, so there is no Arrived to match it.
  if (!proof.unprovable.empty()) {
    const TablesClient::Entry entry{FileResult::Failed(proof.unprovable), {}, std::nullopt, false, true};
    done(entry, NotConfirmedText(proof.unprovable));
    return;
  }
  std::string bytes = GameRecordBytes(proof.record);
  // Records are compared by their bytes with the last one sent. If that one is answered, `done`
  // gets the stored answer at once; if not, it joins the list, and waiting_ stays as it is because
  // one answer settles them all.
  if (lastProven_ && lastProven_->bytes == bytes) {
    if (lastProven_->answered)
      done(lastProven_->entry, lastProven_->told);
    else
      lastProven_->waiting.push_back(std::move(done));
    return;
  }
  // Shared with the callback, so that a newer record taking over lastProven_ does not destroy this
  // one before its answer comes.
  auto proving = std::make_shared<Proving>();
  proving->bytes = bytes;
  proving->waiting.push_back(std::move(done));
  lastProven_ = proving;
  ++waiting_;
  waitingPlayer_ = playerName;
  // A first record is taken whatever it scores, even 0; after that only a higher score replaces
  // it. With 500, 800 and 800 on their way, the second is held.
  if (!waitingRecord_ || result.score > waitingRecordResult_.score) {
    waitingRecord_ = proof.record;
    waitingRecordResult_ = result;
  }
  client_.EnterResult(playerName, result.score, result.lines, std::move(bytes), {},
                      [this, proving, playerName, result, record = proof.record](const TablesClient::Entry& entry) {
                        Proven(*proving, playerName, result, record, entry);
                      });
}

void ResultEntry::Proven(Proving& proving, const std::string& playerName, const PendingResult& result,
                         const GameRecord& record, const TablesClient::Entry& entry) {
  Arrived();
  // The answer and its words are stored before anyone is told: a caller that enters the same
  // record again from within `done` gets the stored answer, not a place in a list that has already
  // been emptied.
  proving.answered = true;
  proving.entry = entry;
  if (!entry.result) {
    FileResult kept = FileResult::Done();
    // Only a passing failure writes the file. A final one leaves `kept` at Done, which NotEntered
    // does not look at.
    if (!Final(entry)) kept = KeepPendingRecord(PendingRecordPath(playerName), record, result, scoreOf_);
    proving.told = NotEntered(entry, kept);
  }
  // Each is told as it was asked; one may ask for more meanwhile.
  const std::vector<Entered> waiting = std::exchange(proving.waiting, {});
  for (const Entered& done : waiting) done(proving.entry, proving.told);
}

void ResultEntry::Arrived() {
  // The fields below describe the best of the whole group, from which a single result cannot be
  // taken out, so they are cleared only with the last one. With two on their way, the first answer
  // takes the count from 2 to 1 and clears nothing.
  if (--waiting_ > 0) return;
  waitingBest_ = {};
  waitingRecord_.reset();
  waitingRecordResult_ = {};
}

std::string ResultEntry::KeepWaiting() {
  if (waiting_ == 0) return {};
  // Only Prove sets waitingRecord_, so a record held here means the keeper writes the tables and
  // the record file is the one to fill; otherwise the numbers are kept.
  const FileResult kept = waitingRecord_ ? KeepPendingRecord(PendingRecordPath(waitingPlayer_), *waitingRecord_,
                                                             waitingRecordResult_, scoreOf_)
                                         : KeepPendingResult(PendingResultPath(waitingPlayer_), waitingBest_);
  if (kept) return {};
  return Paragraphs("Your result was still on its way into the high-score tables, and could not be kept to be "
                    "entered later.",
                    kept.reason());
}

void ResultEntry::EnterKept(const std::string& playerName, Told told) {
  // Neither branch counts in waiting_: the result is already on disk and stays there until a final
  // answer, so leaving early loses nothing.
  if (client_.KeeperWrites()) {
    const std::string path = PendingRecordPath(playerName);
    std::optional<GameRecord> kept;
    // Nothing kept and a file that cannot be read both end here, but only the second has words for
    // the player.
    if (const FileResult read = ReadPendingRecord(path, kept); !read || !kept) {
      told(read ? std::string() : UnreadKept(read));
      return;
    }
    // Score and lines are 0 because only the record was read back, and it is the record that the
    // keeper proves.
    client_.EnterResult(playerName, 0, 0, GameRecordBytes(*kept), {},
                        [path, record = *kept, told = std::move(told)](const TablesClient::Entry& entry) {
                          // After a passing failure the file is left alone for the next try.
                          const FileResult forgotten =
                              Final(entry) ? ForgetPendingRecord(path, record) : FileResult::Done();
                          told(KeptEntry(entry, forgotten));
                        });
    return;
  }
  const std::string path = PendingResultPath(playerName);
  std::optional<PendingResult> kept;
  if (const FileResult read = ReadPendingResult(path, kept); !read || !kept) {
    told(read ? std::string() : UnreadKept(read));
    return;
  }
  const PendingResult result = *kept;
  // No record goes along, since only the numbers were kept.
  client_.EnterResult(playerName, result.score, result.lines, {}, {ScoreTables::ResultsDesign(), {}},
                      [path, result, told = std::move(told)](const TablesClient::Entry& entry) {
                        const FileResult forgotten =
                            Final(entry) ? ForgetPendingResult(path, result) : FileResult::Done();
                        told(KeptEntry(entry, forgotten));
                      });
}

} // namespace falbrik
