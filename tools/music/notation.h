#pragma once
// A compact written form for the tunes: space-separated notes, each a pitch
// (or chord) and a length in beats.
//   "E5:1 F#5:0.5 D5+F#5+A5:2 -:1 x:0.5"
// A pitch is a letter A..G, an optional # or b, and an octave (A4 = 440 Hz);
// "+" joins the pitches of a chord; "-" is a rest; "x" is a hit for a drum.
// Lengths are decimal beats or fractions ("1/3").

#include <string>
#include <string_view>
#include <vector>

namespace falbrik::music {

struct Note {
  double startBeat = 0;
  double beats = 0;
  std::vector<double> frequencies; // empty for a drum hit
};

// The notes of `text`, the first starting at `startBeat`; rests leave gaps.
// Throws std::invalid_argument naming the faulty token.
std::vector<Note> ParseNotes(std::string_view text, double startBeat = 0);

// Total length in beats of `text`, rests included.
double LengthInBeats(std::string_view text);

// `text` written `times` times over, separated by spaces.
std::string Repeat(std::string_view text, int times);

} // namespace falbrik::music
