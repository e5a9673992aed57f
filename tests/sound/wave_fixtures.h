#pragma once
// Small WAVE files written on the spot for the sound tests (in a scratch
// folder, removed afterwards).

#include <cstdint>
#include <string>

#include "support/scratch_folder.h"

namespace falbrik::testing {

// Writes `frames` frames of the value `level` (-1..1) on every channel;
// `format` is a libsndfile format such as SF_FORMAT_WAV | SF_FORMAT_PCM_16.
// Silence by default, so that a machine with speakers hears nothing.
void WriteWave(const std::string& path, int format, int channels, int sampleRate, std::int64_t frames,
               double level = 0.0);

} // namespace falbrik::testing
