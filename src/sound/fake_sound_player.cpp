/*
 * Simulates sound players on a clock that moves only when Advance is called. A player records the
 * operations on it in the shared State and drives its own timeline with the State's time; the
 * State points to those timelines, so that ModeOf and PositionOf can ask them by number. Shared
 * ownership keeps the State alive until the FakeSound, its players and its factories are gone.
 */
#include "sound/fake_sound_player.h"

#include <map>

#include "sound/playback_timeline.h"

namespace falbrik {

// Slot n - 1 of players belongs to player n. Slots are set to null but not removed, so a number is
// not used twice.
struct FakeSound::State {
  PlaybackTimeline::Clock::time_point now{};
  std::map<std::string, std::chrono::milliseconds> files;
  std::vector<std::string> calls;
  std::vector<const PlaybackTimeline*> players; // null once destroyed
};

namespace {

// Player n's timeline; null when it was never made or is destroyed.
const PlaybackTimeline* Find(const FakeSound::State& state, int player) {
  // With two players made, 2 reads slot 1, while 0 and 3 give null.
  if (player < 1 || player > static_cast<int>(state.players.size())) return nullptr;
  return state.players[static_cast<std::size_t>(player - 1)];
}

class FakeSoundPlayer final : public SoundPlayer {
public:
  explicit FakeSoundPlayer(std::shared_ptr<FakeSound::State> state)
      : state_(std::move(state)),
        number_(static_cast<int>(state_->players.size()) + 1) {
    state_->players.push_back(&timeline_);
  }
  // The State holds the address of this object's timeline, which a copy would not share.
  FakeSoundPlayer(const FakeSoundPlayer&) = delete;
  FakeSoundPlayer& operator=(const FakeSoundPlayer&) = delete;
  ~FakeSoundPlayer() override {
    // Cleared while timeline_ still exists, so Find hands out no dangling pointer afterwards.
    state_->players[static_cast<std::size_t>(number_ - 1)] = nullptr;
    Record("destroyed");
  }

  void Open(const std::string& path) override {
    Record("Open " + path);
    // Unloading first means that an unknown path leaves nothing loaded, not the earlier file.
    timeline_.Unload();
    if (const auto file = state_->files.find(path); file != state_->files.end()) timeline_.Load(file->second);
  }
  void Play() override {
    Record("Play");
    timeline_.Play(state_->now);
  }
  void Seek(std::int32_t position) override {
    Record("Seek " + std::to_string(position));
    timeline_.Seek(std::chrono::milliseconds(position));
  }
  void PausePlayback() override {
    Record("PausePlayback");
    timeline_.Pause(state_->now);
  }
  PlayMode Mode() const override { return timeline_.Mode(state_->now); }

private:
  void Record(const std::string& call) { state_->calls.push_back(std::to_string(number_) + " " + call); }

  std::shared_ptr<FakeSound::State> state_;
  int number_;
  PlaybackTimeline timeline_;
};

} // namespace

FakeSound::FakeSound() : state_(std::make_shared<State>()) {}

void FakeSound::AddFile(const std::string& path, std::chrono::milliseconds length) { state_->files[path] = length; }

void FakeSound::Advance(std::chrono::milliseconds elapsed) { state_->now += elapsed; }

std::unique_ptr<SoundPlayer> FakeSound::MakePlayer() { return std::make_unique<FakeSoundPlayer>(state_); }

SoundPlayerFactory FakeSound::Factory() {
  // Captures the State and not this, so the factory still works once the FakeSound is gone.
  return [state = state_] { return std::unique_ptr<SoundPlayer>(std::make_unique<FakeSoundPlayer>(state)); };
}

int FakeSound::PlayerCount() const { return static_cast<int>(state_->players.size()); }

const std::vector<std::string>& FakeSound::Calls() const { return state_->calls; }

void FakeSound::ClearCalls() { state_->calls.clear(); }

PlayMode FakeSound::ModeOf(int player) const {
  const PlaybackTimeline* timeline = Find(*state_, player);
  return timeline ? timeline->Mode(state_->now) : PlayMode::Stopped;
}

std::chrono::milliseconds FakeSound::PositionOf(int player) const {
  const PlaybackTimeline* timeline = Find(*state_, player);
  // The cast drops fractions of a millisecond: 1.9 ms reads as 1 ms.
  return timeline ? std::chrono::duration_cast<std::chrono::milliseconds>(timeline->Position(state_->now))
                  : std::chrono::milliseconds{0};
}

} // namespace falbrik
