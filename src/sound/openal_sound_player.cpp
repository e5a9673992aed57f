// The real sound player. Every OpenAL call of the program lives in this file.
// OpenAL only renders: whether a sound plays, and where it is, is kept by
// PlaybackTimeline, so that without a device (no output could be opened)
// every instance still runs its course in real time, silently.

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <memory>
#include <optional>

#include "sound/mixing_period.h"
#include "sound/output_rest.h"
#include "sound/playback_timeline.h"
#include "sound/quiet_audio_logs.h"
#include "sound/sound_player.h"
#include "sound/wave_file.h"

namespace falbrik {
namespace {

// The process's one device and context, opened on first use and closed when
// the last player and the program are done with it.
class AudioOutput {
public:
  // Null when no device could be opened; the answer holds for the whole run,
  // since OpenAL Soft settles its list of outputs at its first call.
  static std::shared_ptr<AudioOutput> Shared() {
    static const std::shared_ptr<AudioOutput> output = OpenDefault();
    return output;
  }

  AudioOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    if (alcIsExtensionPresent(device_, "ALC_SOFT_pause_device") != ALC_TRUE) return; // it never rests
    const auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device_, "alcDevicePauseSOFT"));
    const auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device_, "alcDeviceResumeSOFT"));
    if (pause == nullptr || resume == nullptr) return;
    rest_.emplace([this, pause] { pause(device_); }, [this, resume] { resume(device_); }, kRestTail);
  }
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  ~AudioOutput() {
    rest_.reset();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  // A voice of `voice` sounds until `end`: the output runs (again) first.
  void Sounding(const void* voice, PlaybackTimeline::Clock::time_point end) {
    if (rest_) rest_->Sounding(voice, end);
  }
  void Silent(const void* voice) {
    if (rest_) rest_->Silent(voice);
  }

private:
  // Long enough for the mix already handed to the sound server to be heard
  // out before the output pauses; short enough that a finished sound costs
  // nothing soon after.
  static constexpr std::chrono::milliseconds kRestTail{300};

  static std::shared_ptr<AudioOutput> OpenDefault() {
    QuietAudioLogs();
    AllowLongMixingPeriods();
    ALCdevice* device = alcOpenDevice(nullptr);
    ForgetMixingPeriodFile();
    if (device == nullptr) return nullptr;
    // The program's sounds are 22050 Hz, and at most three play at once:
    // mixing at their own rate for a handful of voices, ten times a second,
    // keeps the mixer cheap while it runs (it rests while nothing sounds:
    // OutputRest).
    const ALCint attributes[] = {ALC_FREQUENCY, 22050, ALC_REFRESH, 10, ALC_MONO_SOURCES, 8, ALC_STEREO_SOURCES, 8, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
      if (context != nullptr) alcDestroyContext(context);
      alcCloseDevice(device);
      return nullptr;
    }
    return std::make_shared<AudioOutput>(device, context);
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::optional<OutputRest> rest_; // empty when the output cannot pause
};

class OpenAlSoundPlayer final : public SoundPlayer {
public:
  OpenAlSoundPlayer() : output_(AudioOutput::Shared()) {
    if (!output_) return;
    alGetError();
    alGenSources(1, &source_);
    alGenBuffers(1, &buffer_);
    if (alGetError() != AL_NO_ERROR) ReleaseVoice(); // out of sources: stay silent
  }

  OpenAlSoundPlayer(const OpenAlSoundPlayer&) = delete;
  OpenAlSoundPlayer& operator=(const OpenAlSoundPlayer&) = delete;
  ~OpenAlSoundPlayer() override { ReleaseVoice(); }

  void Open(const std::string& path) override {
    StopVoice();
    DetachBuffer();
    timeline_.Unload();
    const std::optional<DecodedWave> wave = ReadWaveFile(path);
    if (!wave) return;
    Upload(*wave);
    timeline_.Load(wave->Length());
    // The decoded samples are freed here: OpenAL's buffer is the one copy kept.
  }

  void Play() override {
    const auto now = PlaybackTimeline::Clock::now();
    if (!timeline_.IsLoaded() || timeline_.Mode(now) == PlayMode::Playing) return;
    const PlaybackTimeline::Duration from = timeline_.Position(now);
    timeline_.Play(now);
    if (from < timeline_.Length()) StartVoiceAt(from, now + (timeline_.Length() - from));
  }

  void Seek(std::int32_t position) override {
    if (!timeline_.IsLoaded()) return;
    timeline_.Seek(std::chrono::milliseconds(position));
    StopVoice();
  }

  void PausePlayback() override {
    if (!timeline_.IsLoaded()) return;
    timeline_.Pause(PlaybackTimeline::Clock::now());
    StopVoice();
  }

  PlayMode Mode() const override { return timeline_.Mode(PlaybackTimeline::Clock::now()); }

private:
  bool HasVoice() const { return source_ != 0; }

  void Upload(const DecodedWave& wave) {
    if (!HasVoice()) return;
    alGetError();
    alBufferData(buffer_, wave.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, wave.samples.data(),
                 static_cast<ALsizei>(wave.samples.size() * sizeof(std::int16_t)), wave.sampleRate);
    if (alGetError() != AL_NO_ERROR) return; // the sound runs its course unheard
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_));
    sampleRate_ = wave.sampleRate;
  }

  // Sounds from `position` until `end`.
  void StartVoiceAt(PlaybackTimeline::Duration position, PlaybackTimeline::Clock::time_point end) {
    if (!HasVoice() || sampleRate_ == 0) return;
    output_->Sounding(this, end);
    alSourceStop(source_);
    alSourcei(source_, AL_SAMPLE_OFFSET, static_cast<ALint>(position.count() * sampleRate_ / 1'000'000));
    alSourcePlay(source_);
  }

  void StopVoice() {
    if (!HasVoice()) return;
    alSourceStop(source_);
    output_->Silent(this);
  }

  // A buffer cannot be refilled while a source holds it.
  void DetachBuffer() {
    if (HasVoice()) alSourcei(source_, AL_BUFFER, 0);
    sampleRate_ = 0;
  }

  void ReleaseVoice() {
    if (source_ != 0) {
      StopVoice();
      alSourcei(source_, AL_BUFFER, 0);
      alDeleteSources(1, &source_);
    }
    if (buffer_ != 0) alDeleteBuffers(1, &buffer_);
    source_ = 0;
    buffer_ = 0;
  }

  std::shared_ptr<AudioOutput> output_; // null without a device
  ALuint source_ = 0;
  ALuint buffer_ = 0;
  int sampleRate_ = 0; // of the sound in buffer_; 0 when it holds none
  PlaybackTimeline timeline_;
};

} // namespace

std::unique_ptr<SoundPlayer> MakeSoundPlayer() { return std::make_unique<OpenAlSoundPlayer>(); }

} // namespace falbrik
