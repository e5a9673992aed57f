/*
 * Holds the scores of the three pieces as text in the notation that ParseNotes reads. Each
 * function writes out its melody and bass, builds repeating parts with Arpeggio, HeldChords and
 * Repeat, and returns a Piece with an instrument and levels per track. The tracks of a piece run
 * in parallel from beat 0, so within each piece they're written to the same total length. A track
 * that outlasts its piece makes Render throw.
 */
#include "pieces.h"

#include <array>
#include <string>
#include <vector>

#include "notation.h"

namespace falbrik::music {
namespace {

// A chord as the arpeggios walk it: root, third, fifth and the octave.
using Chord = std::array<const char*, 4>;

// Eighth notes over each chord for `beats` beats, in the order 1-5-3-5-8-5-3-5.
std::string Arpeggio(const std::vector<Chord>& chords, int beats) {
  static constexpr std::array<std::size_t, 8> kOrder{0, 2, 1, 2, 3, 2, 1, 2};
  std::string notes;
  for (const Chord& chord : chords) {
    // Two eighths to a beat: four beats play the pattern once, two beats just its first half. The
    // pattern starts afresh with each chord.
    for (std::size_t i = 0; i < static_cast<std::size_t>(beats) * 2; ++i) {
      notes += chord[kOrder[i % kOrder.size()]];
      notes += ":0.5 ";
    }
  }
  return notes;
}

// Chords held for four beats each, written as "D4+F#4+A4".
std::string HeldChords(const std::vector<const char*>& chords) {
  std::string notes;
  // The trailing space lets a differently timed ending be appended, as both callers do.
  for (const char* chord : chords) (notes += chord) += ":4 ";
  return notes;
}

} // namespace

Piece GameMusic() {
  // D | Bm | G | A || D | Bm | Em | A || G | A | F#m | Bm || G | A | D | A7,
  // the last bar thinning out and dying away just as the next round begins.
  // clang-format off
  const std::string melody =
      "F#5:1 E5:0.5 D5:0.5 A4:1 D5:1 "       "F#5:1 G5:0.5 F#5:0.5 E5:1 D5:1 "
      "D5:1 B4:0.5 D5:0.5 G5:1 F#5:0.5 E5:0.5 " "E5:1.5 C#5:0.5 A4:2 "
      "F#5:1 E5:0.5 D5:0.5 A4:1 D5:1 "       "B5:1 A5:0.5 F#5:0.5 D5:2 "
      "G5:1 F#5:0.5 E5:0.5 B4:1 E5:0.5 F#5:0.5 " "E5:1 F#5:0.5 E5:0.5 C#5:1 A4:1 "
      "B4:0.5 D5:0.5 G5:1.5 F#5:0.5 G5:1 "   "A5:1.5 G5:0.5 F#5:1 E5:1 "
      "F#5:0.5 E5:0.5 C#5:1 A4:1 C#5:1 "     "D5:1.5 C#5:0.5 B4:1 C#5:1 "
      "D5:1.5 B4:0.5 G5:1 F#5:0.5 G5:0.5 "   "A5:1 G5:0.5 F#5:0.5 E5:1 C#5:1 "
      "D5:2 -:0.5 A4:0.5 D5:0.5 E5:0.5 "      "C#5:1 E5:1 A4:1.5 -:0.5";
  const std::string bass =
      "D3:1.5 D3:0.5 A2:1 C#3:1 "  "B2:1.5 B2:0.5 F#2:1 A2:1 "
      "G2:1.5 G2:0.5 D3:1 B2:1 "   "A2:1.5 A2:0.5 E2:1 C#3:1 "
      "D3:1.5 D3:0.5 A2:1 C#3:1 "  "B2:1.5 B2:0.5 F#2:1 D3:1 "
      "E2:1.5 E2:0.5 B2:1 G2:1 "   "A2:1.5 A2:0.5 E3:1 C#3:1 "
      "G2:1.5 G2:0.5 D3:1 B2:1 "   "A2:1.5 A2:0.5 E2:1 G2:1 "
      "F#2:1.5 F#2:0.5 C#3:1 A2:1 " "B2:1.5 B2:0.5 F#2:1 A2:1 "
      "G2:1.5 G2:0.5 D3:1 B2:1 "   "A2:1.5 A2:0.5 E2:1 C#3:1 "
      "D3:1.5 D3:0.5 A2:1 F#2:1 "  "E2:1 G2:1 A2:1.5 -:0.5";
  // clang-format on
  const char* const d = "D4+F#4+A4";
  const char* const bm = "D4+F#4+B4";
  const char* const g = "D4+G4+B4";
  const char* const a = "C#4+E4+A4";
  const char* const em = "E4+G4+B4";
  const char* const fsm = "C#4+F#4+A4";
  // Fifteen bars come from HeldChords; the last is written out because its chord is held for three
  // beats and followed by a rest. 15 * 4 + 3 + 1 makes the 64 beats of the piece.
  const std::string pad = HeldChords({d, bm, g, a, d, bm, em, a, g, a, fsm, bm, g, a, d}) + "C#4+E4+G4:3 -:1";

  const Chord cd{"D4", "F#4", "A4", "D5"}, cbm{"B3", "D4", "F#4", "B4"}, cg{"G3", "B3", "D4", "G4"},
      ca{"A3", "C#4", "E4", "A4"}, cem{"E4", "G4", "B4", "E5"}, cfsm{"F#3", "A3", "C#4", "F#4"};
  const std::string arpeggio =
      Arpeggio({cd, cbm, cg, ca, cd, cbm, cem, ca, cg, ca, cfsm, cbm, cg, ca, cd}, 4) + "A3:1 C#4:1 E4:1 -:1";

  // Fifteen bars of four beats, then one hit and three beats of rest. The part has to keep adding
  // up to 64 beats, or it falls out of step with the others at the end.
  const std::string kick = Repeat("x:1 -:1 x:1.5 x:0.5", 15) + "x:1 -:3";
  // Silent for four bars, then on the second and fourth beats for eleven, and silent again in the
  // last: 16 + 44 + 4 = 64 beats.
  const std::string snare = Repeat("-:4", 4) + Repeat("-:1 x:1 -:1 x:1", 11) + "-:4";
  // One repeat is a single beat with the hit on its second half. 63 of them leave the final beat
  // free.
  const std::string hat = Repeat("-:0.5 x:0.5", 4 * 15 + 3) + "-:1";

  // The tempo is derived from the length, so that 64 beats take exactly 35.4 s: about 108.5 beats
  // a minute. Changing the number of bars means changing the 64 too.
  return Piece{64 * 60.0 / 35.4,
               35.4,
               {{Instrument::kLead, melody, 0.34, 0.30, 0.92},
                {Instrument::kBass, bass, 0.36, 0.0, 0.9},
                {Instrument::kPad, pad, 0.075},
                {Instrument::kPluck, arpeggio, 0.10, 0.25},
                {Instrument::kKick, kick, 0.40},
                {Instrument::kSnare, snare, 0.10},
                {Instrument::kHat, hat, 0.045}}};
}

Piece TitleMusic() {
  // G | Em | C | D || G | Em | Am D | G
  const std::string melody = "D5:1 G5:1 B5:1.5 A5:0.5 "
                             "G5:1 E5:1 B4:2 "
                             "C5:0.5 E5:0.5 G5:1 C6:1.5 B5:0.5 "
                             "A5:1 F#5:1 D5:2 "
                             "D5:1 G5:1 B5:1.5 C6:0.5 "
                             "D6:1 B5:1 G5:1 E5:1 "
                             "C6:1 A5:1 F#5:1 A5:1 "
                             "G5:3 -:1";
  const std::string bass = "G2:2 D3:2 E2:2 B2:2 C3:2 G2:2 D3:2 A2:2 "
                           "G2:2 D3:2 E2:2 B2:2 A2:2 D3:2 G2:4";
  const std::string pad = HeldChords({"D4+G4+B4", "E4+G4+B4", "E4+G4+C5", "D4+F#4+A4", "D4+G4+B4", "E4+G4+B4"}) +
                          "E4+A4+C5:2 D4+F#4+A4:2 D4+G4+B4:3 -:1";
  const Chord g{"G4", "B4", "D5", "G5"}, em{"E4", "G4", "B4", "E5"}, c{"C5", "E5", "G5", "C6"},
      d{"D4", "F#4", "A4", "D5"}, am{"A4", "C5", "E5", "A5"};
  // Six chords of four beats, two of two beats for the bar that changes chord halfway, and a
  // closing bar: 24 + 4 + 4 = 32 beats.
  const std::string sparkle = Arpeggio({g, em, c, d, g, em}, 4) + Arpeggio({am, d}, 2) + "G5+D6:2 -:2";
  const std::string kick = Repeat("x:1 -:1 x:1 -:1", 7) + "x:1 -:3";
  const std::string hat = Repeat("-:0.5 x:0.5", 4 * 7) + "-:4";

  // At 120 beats a minute the 32 beats last 16 s. The remaining 1.5 s let the echo and the
  // releases die away before the final fade.
  return Piece{120.0,
               17.5,
               {{Instrument::kLead, melody, 0.34, 0.30, 0.9},
                {Instrument::kBass, bass, 0.34, 0.0, 0.95},
                {Instrument::kPad, pad, 0.07},
                {Instrument::kBell, sparkle, 0.07, 0.3},
                {Instrument::kKick, kick, 0.30},
                {Instrument::kHat, hat, 0.035}}};
}

Piece EndOfGameSound() {
  // D | A | D, falling to rest.
  const std::string melody = "F#5:0.5 A5:0.5 D6:0.5 C#6:0.5 A5:0.5 E5:0.5 F#5:0.5 E5:0.5 D5:2";
  const std::string bass = "D3:1.5 A2:1.5 D2:3";
  const std::string pad = "D4+F#4+A4:1.5 C#4+E4+A4:1.5 D4+F#4+A4:3";
  // Waits four beats to come in together with the melody's long last D5.
  const std::string bell = "-:4 A5+D6:2";
  // The tracks are six beats long, about 2.57 s at this tempo, which leaves some 0.8 s for the
  // sound to fade.
  return Piece{140.0,
               3.4,
               {{Instrument::kLead, melody, 0.34, 0.30, 0.9},
                {Instrument::kBass, bass, 0.32, 0.0, 0.9},
                {Instrument::kPad, pad, 0.08},
                {Instrument::kBell, bell, 0.10, 0.3},
                {Instrument::kKick, "x:4 x:2", 0.25}},
               0.5};
}

} // namespace falbrik::music
