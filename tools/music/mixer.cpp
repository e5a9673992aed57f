/*
 * Turns a Piece into samples. Render plays each track into a buffer of its own, adds it to the mix
 * and, scaled by echoSend, to a shared echo feed. The echo is then added to the mix, the ends are
 * faded, and the level is set last.
 */
#include "mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <stdexcept>

#include "notation.h"

namespace falbrik::music {
namespace {

constexpr double kFadeInSeconds = 0.005;
constexpr double kFadeOutSeconds = 0.2;

void AddTrack(const Track& track, double secondsPerBeat, double rate, std::vector<float>& out, Noise& noise) {
  // A track longer than its piece would be cut off mid-note: a mistake in the score.
  if (LengthInBeats(track.notes) * secondsPerBeat * rate > static_cast<double>(out.size()) + 0.5) {
    throw std::invalid_argument("a track runs past the end of its piece");
  }
  for (const Note& note : ParseNotes(track.notes)) {
    // Each start is rounded from its beat position, not from the previous note's end, so rounding
    // errors don't add up over a piece.
    const auto first = static_cast<std::size_t>(std::llround(note.startBeat * secondsPerBeat * rate));
    if (first >= out.size()) continue;
    const std::span<float> from(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    const double held = note.beats * secondsPerBeat * track.articulation;
    // A drum hit has no frequencies, so the loop below would skip it.
    if (note.frequencies.empty()) {
      AddNote(track.instrument, 0, held, rate, track.gain, from, noise);
    }
    for (const double frequency : note.frequencies)
      AddNote(track.instrument, frequency, held, rate, track.gain, from, noise);
  }
}

// Feedback delay: each repeat echoBeats later and echoFeedback softer.
void AddEcho(const std::vector<float>& send, const Piece& piece, double rate, std::vector<float>& out) {
  const auto delay = static_cast<std::size_t>(piece.echoBeats * 60.0 / piece.beatsPerMinute * rate);
  if (delay == 0) return;
  std::vector<float> echo(send.size(), 0.0f);
  for (std::size_t i = delay; i < send.size(); ++i) {
    // Reading back from `echo` itself makes the repeats go on: with feedback 0.3 they come at 1,
    // 0.3 and 0.09 of the sent level. At 120 beats a minute, 0.75 beats is 0.375 s.
    echo[i] = send[i - delay] + static_cast<float>(piece.echoFeedback) * echo[i - delay];
    out[i] += echo[i];
  }
}

void ShapeEnds(std::vector<float>& out, double rate) {
  const auto fadeIn = std::min(out.size(), static_cast<std::size_t>(kFadeInSeconds * rate));
  const auto fadeOut = std::min(out.size(), static_cast<std::size_t>(kFadeOutSeconds * rate));
  for (std::size_t i = 0; i < fadeIn; ++i) out[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
  for (std::size_t i = 0; i < fadeOut; ++i) {
    const double x = static_cast<double>(i) / static_cast<double>(fadeOut); // 0 at the very end
    out[out.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
  }
}

void Normalise(std::vector<float>& out) {
  float peak = 0;
  for (const float sample : out) peak = std::max(peak, std::abs(sample));
  // A silent piece stays as it is; scaling it would divide by zero.
  if (peak == 0) return;
  const float scale = static_cast<float>(kPeakLevel) / peak;
  for (float& sample : out) sample *= scale;
}

} // namespace

std::vector<float> Render(const Piece& piece, double sampleRate) {
  const double secondsPerBeat = 60.0 / piece.beatsPerMinute;
  std::vector<float> out(static_cast<std::size_t>(std::llround(piece.seconds * sampleRate)), 0.0f);
  std::vector<float> send(out.size(), 0.0f);
  // One generator serves the whole piece, so drum hits differ from each other while a repeated
  // render gives the same samples.
  Noise noise;
  for (const Track& track : piece.tracks) {
    std::vector<float> dry(out.size(), 0.0f);
    AddTrack(track, secondsPerBeat, sampleRate, dry, noise);
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] += dry[i];
      send[i] += static_cast<float>(track.echoSend) * dry[i];
    }
  }
  AddEcho(send, piece, sampleRate, out);
  ShapeEnds(out, sampleRate);
  // Comes after the echo and the fades, because both can change where the peak lies.
  Normalise(out);
  return out;
}

} // namespace falbrik::music
