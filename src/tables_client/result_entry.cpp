/*
 * Sends results to the tables through the client and turns each outcome into words for the player.
 * Enter counts a result as waiting until the client answers, and writes it to the player's pending
 * file if it did not enter and was not refused. KeepWaiting does the same early, from the shared
 * record of what is still on its way. EnterKept takes the other direction: it reads the pending
 * file, enters its result, and forgets it only once the answer is final.
 */
#include "tables_client/result_entry.h"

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

// What the player is told about a result that could not be entered now.
std::string NotEntered(const TablesClient::Entry& entry, const FileResult& kept) {
  constexpr std::string_view opening = "Your result could not be entered in the high-score tables.";
  const std::string& why = entry.result.reason();
  // A refusal is tested first, because `kept` then still holds its initial success although
  // nothing was written.
  if (entry.refused)
    return Paragraphs(opening, why, "It is not kept: the score keeper would refuse it the same way every time.");
  if (!kept) return Paragraphs(opening, why, "It could not be kept to be entered later either: " + kept.reason());
  return Paragraphs("Your result could not be entered in the high-score tables now.", why,
                    "It is kept, and will be entered when you next start the game or finish a game.");
}

} // namespace

void ResultEntry::Enter(const std::string& playerName, const PendingResult& result, TablesClient::Tables start,
                        Entered done) {
  // The record is complete before the client is called, since with a free lock the client can
  // answer before EnterResult returns, and the callback counts down again.
  ++waiting_;
  waitingPlayer_ = playerName;
  waitingBest_ = BestOf(waitingBest_, result);
  // The callback takes copies of the name and the result, because it may run long after the
  // caller's references are gone. It also holds `this`, so this object has to be there when the
  // answer comes.
  client_.EnterResult(playerName, result.score, result.lines, std::move(start),
                      [this, playerName, result, done = std::move(done)](const TablesClient::Entry& entry) {
                        // The best result is cleared only with the last answer: with two results
                        // on their way, the first answer leaves the best of both in place for
                        // KeepWaiting.
                        if (--waiting_ == 0) waitingBest_ = {};
                        if (entry.result) {
                          done(entry, {});
                          return;
                        }
                        FileResult kept = FileResult::Done();
                        if (!entry.refused) kept = KeepPendingResult(PendingResultPath(playerName), result);
                        done(entry, NotEntered(entry, kept));
                      });
}

// Changes neither the count nor the best result, so the answers still to come are handled by
// Enter's callback as usual.
std::string ResultEntry::KeepWaiting() {
  if (waiting_ == 0) return {};
  const FileResult kept = KeepPendingResult(PendingResultPath(waitingPlayer_), waitingBest_);
  if (kept) return {};
  return Paragraphs("Your result was still on its way into the high-score tables, and could not be kept to be "
                    "entered later.",
                    kept.reason());
}

// A result entered here is not counted in `waiting_`: its file stays until the answer is final, so
// KeepWaiting has nothing to add for it. `told` is called on every path, with an empty text when
// there is nothing to say, so a caller can rely on it to go on.
void ResultEntry::EnterKept(const std::string& playerName, Told told) {
  const std::string path = PendingResultPath(playerName);
  std::optional<PendingResult> kept;
  if (const FileResult read = ReadPendingResult(path, kept); !read) {
    // Without a folder of the player's own nothing was kept, and the title
    // screen has said why no file of the player's can be.
    if (OwnFolder(OwnFolderUse::OnlyLook).problem.empty())
      told(Paragraphs("Your result from an earlier game could not be read.", read.reason()));
    else
      told({});
    return;
  }
  // Reading succeeded but found no result, which is not a failure.
  if (!kept) {
    told({});
    return;
  }
  // The same copy is entered and later handed to ForgetPendingResult, which thereby learns which
  // result is settled and not just which file.
  const PendingResult result = *kept;
  client_.EnterResult(playerName, result.score, result.lines, {ScoreTables::ResultsDesign(), {}},
                      [path, result, told = std::move(told)](const TablesClient::Entry& entry) {
                        // Both success and refusal are final, so the kept result is dropped for
                        // both; any other failure leaves the file untouched for a later try.
                        if (entry.result || entry.refused) {
                          const FileResult forgotten = ForgetPendingResult(path, result);
                          if (entry.refused)
                            told(Paragraphs("Your result from an earlier game cannot be entered in the "
                                            "high-score tables.",
                                            entry.result.reason(),
                                            "The score keeper would refuse it the same way every time, so it is "
                                            "no longer kept."));
                          else if (forgotten)
                            told(std::string(kEarlierResultEntered));
                          else
                            told(Paragraphs(kEarlierResultEntered, forgotten.reason(),
                                            "It will be entered again, which changes nothing."));
                          return;
                        }
                        // Reached only for a failure that may pass.
                        told(Paragraphs("Your result from an earlier game could not be entered in the "
                                        "high-score tables yet.",
                                        entry.result.reason(), "It stays kept, and will be entered later."));
                      });
}

} // namespace falbrik
