/*
 * Joins the five screens through callbacks, so that no screen has to know another: each is handed
 * lambdas that capture this flow and reach the next screen through it when called. Start and
 * StartWatching are the two ways in, and both fill the shared session_ before any screen opens.
 */
#include "app/window_flow.h"

#include <QCoreApplication>

#include "app/command_line.h"

namespace falbrik {

// Members are built in declaration order, so some lambdas name screens that do not exist yet, as
// game_'s does results_; none may be called until construction is over. seeds_ looks up
// session_.tables at each call and so sees the session opened later. `dialogs` is captured by
// reference and must outlive the flow.
WindowFlow::WindowFlow(Dialogs& dialogs, SoundPlayerFactory makeSoundPlayer, std::function<void()> endProgram)
    : endProgram_(std::move(endProgram)),
      seeds_(Random::ClockSeed, [this] { return session_.tables; }),
      game_(GameScreenServices{
          .vars = vars_,
          .session = session_,
          .gameSeed = [this] { return seeds_.Take(); },
          .dialogs = dialogs,
          .makeSoundPlayer = makeSoundPlayer,
          .endProgram = [this] { endProgram_(); },
          .showResults = [this](const GameResult& result,
                                const GameProof& proof) { results_.ShowAtGameOver(result, proof); },
      }),
      results_(ResultsScreenServices{
          .vars = vars_,
          .session = session_,
          .makeSoundPlayer = makeSoundPlayer,
          .playAgain = [this] { game_.Open(GameStart::NewGame); },
          .endProgram = [this] { endProgram_(); },
          .tellPlayer = [&dialogs](QWidget* owner,
                                   const std::string& text) { dialogs.ShowMessage(owner, text, kApplicationTitle); },
          .watch = [this](KeptTable table, const std::string& storedName,
                          QWidget* owner) { watch_.OpenEntry(table, storedName, owner); },
      }),
      keys_(KeysScreenServices{
          .vars = vars_,
          .session = session_,
          .keysVars = keysVars_,
          .dialogs = dialogs,
          .showTitle = [this] { title_.Show(); },
      }),
      title_(TitleScreenServices{
          .vars = vars_,
          .session = session_,
          .titleVars = titleVars_,
          .dialogs = dialogs,
          .makeSoundPlayer = makeSoundPlayer,
          .readScores = [this] { results_.ReadScores(); },
          .openGame = [this](GameStart start) { game_.Open(start); },
          .showKeys = [this] { keys_.Open(); },
          .endProgram = [this] { endProgram_(); },
          .askForGameSeed = [this] { seeds_.AskAhead(); },
      }),
      watch_(WatchScreenServices{
          .session = session_,
          .dialogs = dialogs,
          .closed =
              [this] {
                // A watch window opened from the results screen leaves the flag false, so closing
                // it lets the run go on.
                if (watchingOnly_) endProgram_();
              },
      }) {}

void WindowFlow::Start() {
  session_ = OpenSession();
  title_.Show();
}

bool WindowFlow::StartWatching(const std::string& what) {
  session_ = OpenSession();
  // Set before the window opens, because the closed callback reads it.
  watchingOnly_ = true;
  const WatchTarget target = WatchTargetOf(what);
  const bool opened =
      target.isFile ? watch_.OpenFile(target.text, nullptr) : watch_.OpenEntry(KeptTable::Score, target.text, nullptr);
  // The default endProgram_ finds no event loop to leave before exec, so the caller must also act
  // on the false result, as main does by returning 1.
  if (!opened) endProgram_();
  return opened;
}

void WindowFlow::ExitEventLoop() { QCoreApplication::exit(0); }

} // namespace falbrik
