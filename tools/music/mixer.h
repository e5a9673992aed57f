#pragma once
// Plays a piece's tracks into one mono signal: notes on their instruments, an
// echo on the tracks that ask for it, the whole brought to a fixed peak and
// eased to silence at both ends.

#include <string>
#include <vector>

#include "instruments.h"

namespace falbrik::music {

struct Track {
  Instrument instrument;
  std::string notes; // in the written form of notation.h
  double gain = 1.0;
  double echoSend = 0.0;     // share of the track that also goes to the echo
  double articulation = 1.0; // share of each note's length that is held (below 1: detached)
};

struct Piece {
  double beatsPerMinute;
  double seconds; // the exact length of the sound
  std::vector<Track> tracks;
  double echoBeats = 0.75;   // delay of each repeat
  double echoFeedback = 0.3; // level of each repeat relative to the one before
};

// Highest sample level of every rendered piece (about -2 dBFS): loud enough,
// with room left so that nothing clips.
inline constexpr double kPeakLevel = 0.79;

// round(seconds * sampleRate) samples in -kPeakLevel..kPeakLevel, starting
// and ending at silence.
std::vector<float> Render(const Piece& piece, double sampleRate);

} // namespace falbrik::music
