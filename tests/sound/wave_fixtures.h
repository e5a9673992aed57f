#pragma once
// Small WAVE files written on the spot for the sound tests, in a folder of
// their own that is removed afterwards.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace falbrik::testing {

class ScratchFolder {
public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

private:
  std::filesystem::path folder_;
};

// Writes `frames` frames of the value `level` (-1..1) on every channel;
// `format` is a libsndfile format such as SF_FORMAT_WAV | SF_FORMAT_PCM_16.
// Silence by default, so that a machine with speakers hears nothing.
void WriteWave(const std::string& path, int format, int channels, int sampleRate, std::int64_t frames,
               double level = 0.0);

// A file holding exactly these bytes.
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

} // namespace falbrik::testing
