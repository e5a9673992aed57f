#pragma once
// Small WAVE files written on the spot for the sound tests (in a scratch
// folder, removed afterwards).

#include <cstdint>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace falbrik::testing {

// Writes `frames` frames of the value `level` (-1..1) on every channel;
// `format` is a libsndfile format such as SF_FORMAT_WAV | SF_FORMAT_PCM_16.
// Silence by default, so that a machine with speakers hears nothing.
void WriteWave(const std::string& path, int format, int channels, int sampleRate, std::int64_t frames,
               double level = 0.0);

// Writes `samples` as a mono 16-bit WAVE file at `sampleRate`.
void WriteMonoWave(const std::string& path, int sampleRate, const std::vector<std::int16_t>& samples);

} // namespace falbrik::testing
