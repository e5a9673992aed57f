#include "app/window_flow.h"

#include <QCoreApplication>

namespace falbrik {

WindowFlow::WindowFlow(Dialogs& dialogs, SoundPlayerFactory makeSoundPlayer, std::function<void()> endProgram)
    : endProgram_(std::move(endProgram)),
      game_(GameScreenServices{vars_, random_, dialogs, makeSoundPlayer, [this] { endProgram_(); },
                               [this] { results_.ShowAtGameOver(); }}),
      results_(vars_, game_.game(), makeSoundPlayer,
               ResultsCallbacks{[this] { game_.Open(); }, [this] { endProgram_(); },
                                [&dialogs](QWidget* owner, const std::string& text) {
                                  dialogs.ShowMessage(owner, text, kApplicationTitle);
                                }}),
      keys_(vars_, keysVars_, dialogs, KeysCallbacks{[this] { title_.Show(); }}),
      title_(TitleScreenServices{
          .vars = vars_,
          .titleVars = titleVars_,
          .dialogs = dialogs,
          .random = random_,
          .makeSoundPlayer = makeSoundPlayer,
          .readScores = [this] { results_.ReadScores(); },
          .openGame = [this] { game_.Open(); },
          .showKeys = [this] { keys_.Open(); },
          .endProgram = [this] { endProgram_(); },
      }) {}

void WindowFlow::Start() { title_.Show(); }

void WindowFlow::ExitEventLoop() { QCoreApplication::exit(0); }

} // namespace falbrik
