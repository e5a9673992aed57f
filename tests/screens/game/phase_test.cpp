// The game screen's phase decides what happens: which of its timers run, and
// what each tick and each of the player's actions does. A box's phase is
// looked at from inside the box, as the player sees the screen behind it;
// an action tried there is input that reaches the screen while the box is
// open, which must find the game held.
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game_fixture.h"

namespace falbrik {
namespace {

struct Timers {
  bool gravity;    // GAMETIMER
  bool multiplier; // multiplier
  bool music;      // tmrPlay
  bool operator==(const Timers&) const = default;
};

void PrintTo(const Timers& timers, std::ostream* out) {
  *out << "GAMETIMER " << timers.gravity << ", multiplier " << timers.multiplier << ", tmrPlay " << timers.music;
}

// Where a case stands: the game opened by `start`, after `prepare`; then
// `reach` on the open game. A place with a `box` is the moment that box is
// open: the first whose title is `box` or whose text begins with it.
struct Place {
  const char* name;
  GameStart start;
  std::function<void()> prepare;
  std::function<void()> reach;
  const char* box;
  GamePhase phase;
  Timers timers;
  std::set<std::string> acts; // the actions that do something there
};

class PhaseTest : public GameFixture {
protected:
  // A fresh screen taken to `place`; `there` runs where it stands, and the
  // place's box is then answered as queued.
  void At(const Place& place, const std::function<void()>& there) {
    RestartScreen();
    std::filesystem::remove_all(SavedGamePath());
    std::filesystem::remove_all(SettingsPath());
    vars.soundOff = false;
    vars.told = ToldOnce{}; // every box told again, as in a new run
    if (place.prepare) place.prepare();
    bool reached = false;
    dialogs.whileOpen = [&](const AskedDialog& box) {
      EXPECT_FALSE(GameScreenSetup::GameTimerRunning(*screen)) << "box opened with the tick running: " << box.text;
      if (reached || place.box == nullptr) return;
      if (box.title != place.box && box.text.rfind(place.box, 0) != 0) return;
      reached = true;
      there();
    };
    screen->Open(place.start);
    if (screen->phase() == GamePhase::Running) Tick(); // a piece to move
    if (place.reach) place.reach();
    if (place.box == nullptr) {
      reached = true;
      there();
    }
    EXPECT_TRUE(reached) << "never reached";
    dialogs.whileOpen = nullptr;
    Settle();
  }

  Timers RunningTimers() const {
    return {Timer("GAMETIMER").isActive(), Timer("multiplier").isActive(), Timer("tmrPlay").isActive()};
  }

  // Everything an action could change that a player or a file would notice.
  auto Seen() const {
    return std::tuple(game(), vars.soundOff, screen->phase(), dialogs.asked().size(), sound.Calls().size(), programEnds,
                      resultsShown);
  }

  std::vector<Place> Places() {
    const auto pause = [this] { Key(Qt::Key_P); };
    const auto leave = [this] {
      dialogs.QueueNo();
      Key(Qt::Key_X, Qt::ControlModifier);
    };
    const auto askToEnd = [this] {
      dialogs.QueueNo();
      Click("lblMain");
    };
    const auto help = [this] { Click("Label9"); };
    const auto settingsUnwritable = [this] { std::filesystem::create_directory(SettingsPath()); };
    const auto savedGame = [this] { testing::WriteFile(SavedGamePath(), "3\r\n"); };
    constexpr GameStart kNew = GameStart::NewGame;
    constexpr GameStart kContinue = GameStart::Continue;
    using P = GamePhase;
    const std::set<std::string> none;
    const std::set<std::string> markOnly{"mark"};
    // clang-format off
    return {
      {"Running", kNew, {}, {}, nullptr, P::Running, {true, true, true},
       {"tick", "mark", "music", "move", "pauseKey", "pause", "commands", "sound", "newGame", "leave", "gameOver"}},
      {"Paused", kNew, {}, pause, nullptr, P::Paused, {false, false, false},
       {"mark", "pauseKey", "resume", "commands", "sound", "newGame", "leave", "gameOver"}},
      {"CommandHelpOverARunningGame", kNew, {}, help, "Falbrik Commands", P::HeldByBox, {false, false, true},
       {"mark", "music"}},
      {"CommandHelpOverAPausedGame", kNew, {}, [=] { pause(); help(); }, "Falbrik Commands", P::HeldByBox,
       {false, false, false}, markOnly},
      {"EndGameOverARunningGame", kNew, {}, askToEnd, "End Game?", P::AskingToEnd, {false, true, true},
       {"mark", "music"}},
      {"EndGameOverAPausedGame", kNew, {}, [=] { pause(); askToEnd(); }, "End Game?", P::AskingToEnd,
       {false, false, false}, markOnly},
      {"SavePromptOverARunningGame", kNew, {}, leave, "Save Game?", P::AskingToSave, {false, false, true},
       {"music"}},
      {"SavePromptOverAPausedGame", kNew, {}, [=] { pause(); leave(); }, "Save Game?", P::AskingToSave,
       {false, false, false}, none},
      {"ClosingStepsBox", kNew, settingsUnwritable, leave, "Your sound setting", P::Closing, {false, false, true},
       {"music"}},
      {"SaveFailedBox", kNew, [this] { std::filesystem::create_directory(SavedGamePath()); },
       [this] { dialogs.QueueYes(); Key(Qt::Key_X, Qt::ControlModifier); }, "The game could not be saved",
       P::HeldByBox, {false, false, false}, markOnly},
      {"ContinuedGameSettingsBox", kContinue, [=] { savedGame(); settingsUnwritable(); }, {}, "Your sound setting",
       P::HeldByBox, {false, false, false}, markOnly},
      {"ContinuedGameLoadBox", kContinue, savedGame, {}, kIncorrectVersionMessage.data(), P::HeldByBox,
       {false, false, false}, markOnly},
      {"Closed", kNew, {}, leave, nullptr, P::Closed, {false, false, false}, none},
    };
    // clang-format on
  }
};

TEST_F(PhaseTest, EachPlaceHasItsPhaseAndItsTimers) {
  for (const Place& place : Places()) {
    SCOPED_TRACE(place.name);
    At(place, [&] {
      EXPECT_EQ(screen->phase(), place.phase);
      EXPECT_EQ(RunningTimers(), place.timers);
    });
  }
}

// Each action tried alone on a fresh game at each place: it acts there
// exactly when the place's row says so.
TEST_F(PhaseTest, EachActionDoesWhatThePhaseAllows) {
  const KeyPress left{37, 0}, p{80, 0}, ctrlX{kKeyX, 2};
  const std::vector<std::pair<std::string, std::function<void()>>> actions = {
      {"tick", [&] { screen->OnGameTimer(); }},       {"mark", [&] { screen->OnMultiplier(); }},
      {"music", [&] { screen->OnMusicTimer(); }},     {"move", [&] { screen->FormKeyDown(left); }},
      {"pauseKey", [&] { screen->FormKeyDown(p); }},  {"pause", [&] { screen->PauseGame(); }},
      {"resume", [&] { screen->Resume(); }},          {"commands", [&] { screen->Commands(); }},
      {"sound", [&] { screen->TurnSoundOff(); }},     {"newGame", [&] { screen->NewGame(); }},
      {"leave", [&] { screen->FormKeyDown(ctrlX); }}, {"gameOver", [&] { screen->GameOver(); }},
  };
  for (const Place& place : Places()) {
    SCOPED_TRACE(place.name);
    for (const auto& [name, act] : actions) {
      bool acted = false;
      At(place, [&] {
        // Lines cleared since the last mark, for the multiplier to take.
        game().linesMark = 0;
        game().linesCleared = 5;
        const auto before = Seen();
        act();
        acted = Seen() != before;
      });
      EXPECT_EQ(acted, place.acts.contains(name)) << name;
    }
  }
}

} // namespace
} // namespace falbrik
