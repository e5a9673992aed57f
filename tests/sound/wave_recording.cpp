/*
 * Collects the mix that OpenAL Soft writes into a named pipe. The constructor makes the pipe and
 * the configuration, then starts a thread that appends whatever arrives to one byte string and
 * stamps the time of each arrival. Callers on other threads count or copy the samples under the
 * mutex, or poll until the recording has grown enough or stood still. A separate function finds
 * where loud stretches begin in such samples.
 */
#include "wave_recording.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace falbrik::testing {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Starts at the highest byte, so the bytes 16, 0, 0, 0 give 16. The cast keeps a byte of 128 or
// more from being sign-extended over the others.
std::uint32_t Little32(const char* bytes) {
  std::uint32_t value = 0;
  for (int k = 3; k >= 0; --k) value = (value << 8) | static_cast<unsigned char>(bytes[k]);
  return value;
}

// Where the samples begin: just past the data chunk's header; 0 while the
// header has not arrived in full.
std::size_t DataStart(const std::string& bytes) {
  // Chunks start after the 12 bytes of RIFF header; each has a 4-byte name and a 4-byte size. With
  // a 16-byte format chunk the walk goes from 12 to 36, finds "data" there and returns 44.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    if (bytes.compare(at, 4, "data") == 0) return at + 8;
    at += 8 + Little32(bytes.data() + at + 4);
  }
  return 0;
}

} // namespace

WaveRecording::WaveRecording(const std::string& folder) {
  const std::string pipePath = folder + "/mix.wav";
  const std::string config = folder + "/alsoft.conf";
  // Fails if the name already exists, so each recording needs a folder of its own.
  if (mkfifo(pipePath.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + pipePath);
  // Open before the output does, without waiting for it: its own opening
  // then finds a reader and does not block.
  pipe_ = open(pipePath.c_str(), O_RDONLY | O_NONBLOCK);
  if (pipe_ < 0) throw std::runtime_error("open " + pipePath);
  // No dither: the samples heard are the samples played, to the bit.
  std::ofstream(config) << "[general]\nchannels=mono\nsample-type=int16\ndither=false\nfrequency=" << kRate
                        << "\n[wave]\nfile=" << pipePath << "\n";
  // The temporary stream has closed by now, so the configuration is complete on disk before
  // anything is pointed at it.
  environment_.Set("ALSOFT_CONF", config);
  environment_.Set("ALSOFT_DRIVERS", "wave");
  lastGrowth_ = Clock::now().time_since_epoch().count();
  // Started last, since the thread uses the pipe and the arrival time at once.
  reader_ = std::thread([this] { Read(); });
}

WaveRecording::~WaveRecording() {
  // The flag must come before the join, and the join before the close, or the thread would read
  // from a closed descriptor.
  ending_ = true;
  reader_.join();
  close(pipe_);
}

void WaveRecording::Read() {
  char chunk[8192];
  while (!ending_) {
    pollfd wait{pipe_, POLLIN, 0};
    // The 20 ms limit lets the loop notice ending_ even when nothing arrives.
    poll(&wait, 1, 20);
    const ssize_t got = read(pipe_, chunk, sizeof chunk);
    if (got <= 0) {
      // Nothing yet, or no writer (before the output opens): look again soon.
      if (got == 0 || (wait.revents & POLLHUP)) std::this_thread::sleep_for(milliseconds(5));
      continue;
    }
    const std::lock_guard lock(mutex_);
    bytes_.append(chunk, static_cast<std::size_t>(got));
    // The header may arrive in pieces, so the search runs again over all bytes until it succeeds.
    if (dataStart_ == 0) dataStart_ = DataStart(bytes_);
    lastGrowth_ = Clock::now().time_since_epoch().count();
  }
}

std::int64_t WaveRecording::SamplesSoFar() const {
  const std::lock_guard lock(mutex_);
  // The division drops a half-received sample: 1001 bytes past the header count as 500. Bytes are
  // only appended, so this count stays valid as an index into a later Samples().
  return dataStart_ == 0 ? 0 : static_cast<std::int64_t>(bytes_.size() - dataStart_) / 2;
}

std::vector<std::int16_t> WaveRecording::Samples() const {
  const std::lock_guard lock(mutex_);
  if (dataStart_ == 0) return {};
  std::vector<std::int16_t> samples((bytes_.size() - dataStart_) / 2);
  // Copies the little-endian bytes as they are, which suits a host of the same byte order.
  std::memcpy(samples.data(), bytes_.data() + dataStart_, samples.size() * 2);
  return samples;
}

bool WaveRecording::WaitForRest(milliseconds still, milliseconds patience) const {
  const auto giveUp = Clock::now() + patience;
  while (Clock::now() < giveUp) {
    // Before the first arrival this is the time of construction.
    const Clock::time_point last{Clock::duration(lastGrowth_.load())};
    if (Clock::now() - last >= still) return true;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return false;
}

bool WaveRecording::WaitForSamples(std::int64_t from, std::int64_t samples, milliseconds patience) const {
  const auto giveUp = Clock::now() + patience;
  while (SamplesSoFar() < from + samples) {
    if (Clock::now() >= giveUp) return false;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return true;
}

// Judges whole windows of 22050 / 1000 = 22 samples, so starts are multiples of 22. One sample at
// the level makes a window loud, and one quiet window ends a stretch. With a minimum of 100, five
// loud windows (110) count and four (88) do not.
std::vector<std::int64_t> LoudStretchStarts(const std::vector<std::int16_t>& samples, int level, int minimumSamples) {
  constexpr std::int64_t kWindow = WaveRecording::kRate / 1000;
  std::vector<std::int64_t> starts;
  std::int64_t stretchStart = -1;
  auto endStretch = [&](std::int64_t end) {
    if (stretchStart >= 0 && end - stretchStart >= minimumSamples) starts.push_back(stretchStart);
    stretchStart = -1;
  };
  const auto count = static_cast<std::int64_t>(samples.size());
  for (std::int64_t at = 0; at + kWindow <= count; at += kWindow) {
    bool loud = false;
    for (std::int64_t k = at; k < at + kWindow && !loud; ++k) loud = std::abs(samples[k]) >= level;
    if (loud && stretchStart < 0) stretchStart = at;
    if (!loud) endStretch(at);
  }
  // Closes a stretch still loud at the end, at the last whole window: 990 for 1000 samples.
  endStretch(count - count % kWindow);
  return starts;
}

} // namespace falbrik::testing
