// The game music as the real sound output renders it, recorded by OpenAL
// Soft's wave output: pausing, the sound switch and the periodic restart
// start the music from its beginning at once, even when the output has
// rested in between, and a rest never cuts the music short. The screen runs
// its own steps with the real player; only the music is a short test piece
// (a loud opening mark, then a quiet tone) so that every start shows.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "screens/game/game_screen.h"
#include "screens/game/game_window.h"
#include "sound/sound_player.h"
#include "support/scoped_environment.h"
#include "ui/scripted_dialogs.h"
#include "wave_fixtures.h"
#include "wave_recording.h"

namespace falbrik {
namespace {

using std::chrono::milliseconds;
using testing::WaveRecording;

constexpr int kRate = WaveRecording::kRate;
constexpr int kMarkSamples = kRate / 20;     // the loud opening, 50 ms
constexpr int kMusicSamples = kRate * 3 / 2; // the whole piece, 1.5 s
constexpr std::int16_t kMarkLevel = 26000, kToneLevel = 5000;
constexpr int kLoud = 16000; // only the mark reaches this
constexpr int kHeard = 2000; // the tone reaches this
constexpr int kSilent = 300;
// From the call to the first sample of the mark in the recording: one
// mixing period and the output's write buffer, about 50 ms here with or
// without a rest before. The bound leaves room for a loaded machine and a
// sanitizer build; a device that is not woken is never heard at all, and
// each mark must still come before the next start.
constexpr std::int64_t kLatestStart = kRate;
// The rest's tail plus the mix already on its way when the music stopped.
constexpr std::int64_t kAfterStop = kRate / 5;

void WriteTestMusic(const std::string& path) {
  std::vector<std::int16_t> samples(kMusicSamples);
  for (int k = 0; k < kMusicSamples; ++k) {
    const std::int16_t level = k < kMarkSamples ? kMarkLevel : kToneLevel;
    samples[k] = (k / 10) % 2 == 0 ? level : static_cast<std::int16_t>(-level);
  }
  testing::WriteMonoWave(path, kRate, samples);
}

// The real player, with every file it is asked for replaced by the test piece.
class TestPiecePlayer final : public SoundPlayer {
public:
  explicit TestPiecePlayer(std::string piece) : piece_(std::move(piece)) {}
  void Open(const std::string&) override { real_->Open(piece_); }
  void Play() override { real_->Play(); }
  void Seek(std::int32_t position) override { real_->Seek(position); }
  void PausePlayback() override { real_->PausePlayback(); }
  PlayMode Mode() const override { return real_->Mode(); }

private:
  std::string piece_;
  std::unique_ptr<SoundPlayer> real_ = MakeSoundPlayer();
};

// One recording for the whole process: OpenAL settles its output at its
// first use. Each test reads only what was recorded after its start.
QTemporaryDir& Folder() {
  static QTemporaryDir folder;
  return folder;
}
WaveRecording& Recording() {
  static WaveRecording recording(Folder().path().toStdString());
  return recording;
}

class MusicRecordingTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Folder().isValid() && home.isValid());
    Recording();
    WriteTestMusic(piece);
    environment.Set("FALBRIK_HOME", home.path().toStdString());
    vars.playerName = "TESTER";
    vars.saveVersion = 4;
    session = SessionOf(vars.playerName);
    screen = std::make_unique<GameScreen>(
        GameScreenServices{vars, session,
                           [] {
                             return GameSeed{20260102, false, {}};
                           },
                           dialogs, [this] { return std::make_unique<TestPiecePlayer>(piece); }, [] {},
                           [](const GameResult&, const GameProof&) {}});
    testStart = Recording().SamplesSoFar();
  }
  void TearDown() override { screen.reset(); }

  GameWindow& window() const { return *screen->window(); }

  // Runs a step that must start the music, noting where the recording stood.
  template <typename Step>
  void Starts(Step step) {
    starts.push_back(Recording().SamplesSoFar());
    step();
  }
  // Runs a step that must silence the music, and waits for the output to rest.
  template <typename Step>
  void StopsAndRests(Step step) {
    stops.push_back(Recording().SamplesSoFar());
    step();
    EXPECT_TRUE(Recording().WaitForRest(milliseconds(600), milliseconds(10000))) << "the output never rested";
  }
  void Wait(milliseconds time) { std::this_thread::sleep_for(time); }

  // The marks recorded since the test began, once the last one is on file.
  std::vector<std::int64_t> Marks() {
    EXPECT_TRUE(Recording().WaitForSamples(starts.back(), kLatestStart + kMarkSamples, milliseconds(10000)));
    recorded = Recording().Samples();
    std::vector<std::int64_t> marks;
    for (std::int64_t at : testing::LoudStretchStarts(recorded, kLoud, kMarkSamples / 2))
      if (at >= testStart) marks.push_back(at);
    return marks;
  }
  // Every mark lies just after the step that started it, and nothing else
  // was heard between a stop and the next start.
  void ExpectEveryStartHeardAtOnce() {
    const std::vector<std::int64_t> marks = Marks();
    ASSERT_EQ(marks.size(), starts.size()) << "recorded " << recorded.size() << " samples";
    for (std::size_t n = 0; n < marks.size(); ++n) {
      SCOPED_TRACE(n);
      EXPECT_GE(marks[n], starts[n]);
      EXPECT_LE(marks[n], starts[n] + kLatestStart);
      if (n + 1 < starts.size()) {
        EXPECT_LT(marks[n], starts[n + 1]);
      }
    }
    for (std::int64_t stop : stops) {
      const auto next = std::upper_bound(marks.begin(), marks.end(), stop);
      ASSERT_NE(next, marks.end());
      const auto loudest = std::max_element(recorded.begin() + stop + kAfterStop, recorded.begin() + *next,
                                            [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); });
      EXPECT_LE(std::abs(*loudest), kSilent) << "heard while silenced, " << (loudest - recorded.begin()) - stop;
    }
  }

  QTemporaryDir home;
  testing::ScopedEnvironment environment;
  const std::string piece = home.filePath("piece.wav").toStdString();
  ScriptedDialogs dialogs;
  PublicVars vars;
  Session session;
  std::unique_ptr<GameScreen> screen;
  std::int64_t testStart = 0;
  std::vector<std::int64_t> starts, stops; // where the recording stood at each step
  std::vector<std::int16_t> recorded;
};

// A player's step that stops the music, and the one that starts it again.
struct StopAndStart {
  const char* name;
  void (GameScreen::*stop)();
  void (GameScreen::*start)();
};

void PrintTo(const StopAndStart& c, std::ostream* out) { *out << c.name; }

class MusicAfterARest : public MusicRecordingTest, public ::testing::WithParamInterface<StopAndStart> {};

TEST_P(MusicAfterARest, StartsFromItsBeginning) {
  const StopAndStart& c = GetParam();
  Starts([&] { screen->Open(GameStart::NewGame); });
  Wait(milliseconds(300));
  StopsAndRests([&] { ((*screen).*c.stop)(); });
  Starts([&] { ((*screen).*c.start)(); });
  Wait(milliseconds(300));
  ExpectEveryStartHeardAtOnce();
}

INSTANTIATE_TEST_SUITE_P(Steps, MusicAfterARest,
                         ::testing::Values(StopAndStart{"PauseThenResume", &GameScreen::PauseGame, &GameScreen::Resume},
                                           StopAndStart{"SoundOffThenOn", &GameScreen::TurnSoundOff,
                                                        &GameScreen::TurnSoundOn}),
                         [](const auto& info) { return std::string(info.param.name); });

// The restart's tick, as tmrPlay gives it every 35.4 s: once while the music
// plays, once after it has ended and the output has rested.
TEST_F(MusicRecordingTest, TheMusicRestartStartsItFromItsBeginningPlayingOrRested) {
  Starts([&] { screen->Open(GameStart::NewGame); });
  Wait(milliseconds(300));
  Starts([&] { screen->OnMusicTimer(); });
  EXPECT_TRUE(Recording().WaitForRest(milliseconds(600), milliseconds(10000))) << "the output never rested";
  Starts([&] { screen->OnMusicTimer(); });
  Wait(milliseconds(300));
  ExpectEveryStartHeardAtOnce();

  // Played out in full before the rest: the tone lasts the whole piece.
  ASSERT_GE(static_cast<std::int64_t>(recorded.size()), starts[2]);
  const auto heardFrom = recorded.begin() + starts[1];
  const auto lastHeard =
      std::find_if(std::make_reverse_iterator(recorded.begin() + starts[2]), std::make_reverse_iterator(heardFrom),
                   [](std::int16_t s) { return std::abs(s) >= kHeard; });
  EXPECT_GE(lastHeard.base() - heardFrom, kMusicSamples - kRate / 100);
}

} // namespace
} // namespace falbrik
