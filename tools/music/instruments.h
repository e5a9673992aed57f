#pragma once
// The instruments the tunes are played on: additive tones whose harmonics
// stay below the Nyquist frequency (so nothing aliases), and three soft
// drums. Every sound starts and ends at zero through its envelope, so notes
// never click.

#include <cstdint>
#include <span>

namespace falbrik::music {

enum class Instrument { kLead, kBass, kPad, kPluck, kBell, kKick, kSnare, kHat };

// A repeatable source of noise for the drums.
class Noise {
public:
  explicit Noise(std::uint32_t seed = 0x9E3779B9u) : state_(seed) {}
  float Next(); // -1..1

private:
  std::uint32_t state_;
};

// How long a note of `instrument` sounds on after it is let go, in seconds.
double ReleaseSeconds(Instrument instrument);

// Adds one note into `out`, whose first sample is the note's start: held for
// `heldSeconds`, then released. Drums ignore `frequency`. Samples beyond
// out's end are dropped.
void AddNote(Instrument instrument, double frequency, double heldSeconds, double sampleRate, double gain,
             std::span<float> out, Noise& noise);

} // namespace falbrik::music
