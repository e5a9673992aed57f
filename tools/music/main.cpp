// falbrik-music OUTPUT_FOLDER: writes Music1.wav (title), Music2.wav (game)
// and Music3.wav (end of game) into the folder, as 22050 Hz mono 16-bit WAVE.

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "mixer.h"
#include "pieces.h"

namespace {

using falbrik::music::Piece;

// Used both for rendering and for the file header; if the two differed, the music would play at
// the wrong speed and pitch.
constexpr int kSampleRate = 22050;

void WriteWave(const std::filesystem::path& path, const std::vector<float>& signal) {
  std::vector<std::int16_t> samples;
  samples.reserve(signal.size());
  // Rendered samples stay within kPeakLevel, so the largest is about 0.79 * 32767 = 25886 and fits
  // 16 bits without clamping.
  for (const float sample : signal) samples.push_back(static_cast<std::int16_t>(std::lrint(sample * 32767.0f)));

  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  // With no handle to ask, sf_strerror(nullptr) gives the reason for the failed open.
  if (file == nullptr) throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
  const sf_count_t written = sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  // Closed before the count is checked, so that the exception for a short write doesn't leak the
  // handle.
  sf_close(file);
  if (written != static_cast<sf_count_t>(samples.size())) throw std::runtime_error("short write to " + path.string());
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: falbrik-music OUTPUT_FOLDER\n";
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const std::pair<const char*, Piece> pieces[] = {{"Music1.wav", falbrik::music::TitleMusic()},
                                                    {"Music2.wav", falbrik::music::GameMusic()},
                                                    {"Music3.wav", falbrik::music::EndOfGameSound()}};
    // Scores are parsed inside Render, one piece at a time, so a bad note in a later piece stops
    // the run after the earlier files have been written.
    for (const auto& [name, piece] : pieces) WriteWave(folder / name, falbrik::music::Render(piece, kSampleRate));
  } catch (const std::exception& error) {
    std::cerr << "falbrik-music: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
