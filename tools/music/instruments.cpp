/*
 * Synthesises notes sample by sample and adds them to what the caller's buffer already holds, so
 * overlapping notes sum. AddNote picks the path: pitched instruments get their Tone from ToneOf
 * and go through AddTone, while the drums have routines of their own with fixed lengths. Smooth
 * shapes the rises and the final fades of both kinds. The one thing carried over from note to note
 * is the state of the Noise generator.
 */
#include "instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace falbrik::music {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct Envelope {
  double attack;  // seconds to full level
  double decay;   // time constant of the fall towards `sustain`
  double sustain; // level held while the note is held (0 for plucked sounds)
  double release; // seconds from the let-go level to silence
};

// Eases in and out so that neither end of a note has a corner.
double Smooth(double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0)); }

// Both branches give 1 at t = attack, so the rise meets the fall without a step. The lead, with
// sustain 0.62, is down to about 0.62 + 0.38 * 0.37 = 0.76 one decay constant later.
double HeldLevel(const Envelope& e, double t) {
  if (t < e.attack) return Smooth(t / e.attack);
  return e.sustain + (1.0 - e.sustain) * std::exp(-(t - e.attack) / e.decay);
}

// The release starts from the level reached at `held`, not from full level. A lead note let go
// after 6 ms of its 12 ms attack stands at 0.5 and fades from there, so very short notes don't
// jump either.
double Level(const Envelope& e, double t, double held) {
  if (t < held) return HeldLevel(e, t);
  return HeldLevel(e, held) * (1.0 - Smooth((t - held) / e.release));
}

struct Tone {
  std::array<double, 8> harmonics; // amplitude of harmonics 1..8
  double brightnessDecay;          // per second and harmonic: upper harmonics fade first
  Envelope envelope;
  double vibratoDepth; // fraction of the frequency, reached after half a second
  double detune;       // a second oscillator this fraction sharp, the first as much flat
};

const Tone& ToneOf(Instrument instrument) {
  static const Tone kLead{
      {1.0, 0.38, 0.20, 0.09, 0.05, 0.03, 0.015, 0.01}, 1.8, {0.012, 0.35, 0.62, 0.09}, 0.0035, 0.0};
  static const Tone kBass{{1.0, 0.55, 0.22, 0.10, 0.05, 0, 0, 0}, 2.5, {0.006, 0.55, 0.30, 0.07}, 0.0, 0.0};
  static const Tone kPad{{1.0, 0.30, 0.12, 0.05, 0, 0, 0, 0}, 0.0, {0.18, 1.2, 0.75, 0.35}, 0.0, 0.0025};
  static const Tone kPluck{{1.0, 0.35, 0.18, 0.06, 0.03, 0, 0, 0}, 6.0, {0.004, 0.22, 0.0, 0.05}, 0.0, 0.0};
  static const Tone kBell{{1.0, 0.0, 0.28, 0.0, 0.12, 0.0, 0.05, 0}, 3.0, {0.003, 0.6, 0.0, 0.12}, 0.0, 0.0};
  switch (instrument) {
  case Instrument::kBass: return kBass;
  case Instrument::kPad: return kPad;
  case Instrument::kPluck: return kPluck;
  case Instrument::kBell: return kBell;
  default: return kLead;
  }
}

void AddTone(const Tone& tone, double frequency, double held, double rate, double gain, std::span<float> out) {
  const double length = held + tone.envelope.release;
  const std::size_t frames = std::min(out.size(), static_cast<std::size_t>(length * rate));
  const int oscillators = tone.detune > 0 ? 2 : 1;
  for (int osc = 0; osc < oscillators; ++osc) {
    // The pad at 440 Hz becomes a pair at 438.9 and 441.1 Hz, which beats slowly, 2.2 times a
    // second.
    const double base = frequency * (oscillators == 2 ? (osc == 0 ? 1 - tone.detune : 1 + tone.detune) : 1.0);
    double phase = osc * 1.3; // the detuned pair starts apart, so it never cancels at the onset
    for (std::size_t i = 0; i < frames; ++i) {
      const double t = static_cast<double>(i) / rate;
      const double vibrato = tone.vibratoDepth * Smooth(t / 0.5) * std::sin(kTwoPi * 5.2 * t);
      // The phase is summed step by step because vibrato keeps changing the frequency. Multiplying
      // the momentary frequency by t instead would make the pitch swing grow as the note goes on.
      phase += kTwoPi * base * (1.0 + vibrato) / rate;
      double sample = 0;
      for (std::size_t k = 1; k <= tone.harmonics.size(); ++k) {
        const double amplitude = tone.harmonics[k - 1];
        // Leaves out harmonics too close to half the sample rate, beyond which they would fold
        // back as wrong pitches. At 22050 Hz the limit is 9922.5 Hz: a 1760 Hz tone keeps its
        // fifth harmonic (8800 Hz) and loses its sixth (10560 Hz).
        if (amplitude == 0 || base * static_cast<double>(k) > 0.45 * rate) continue;
        sample += amplitude * std::exp(-tone.brightnessDecay * static_cast<double>(k - 1) * t) *
                  std::sin(static_cast<double>(k) * phase);
      }
      out[i] += static_cast<float>(gain / oscillators * Level(tone.envelope, t, held) * sample);
    }
  }
}

// A low thump: a sine falling in pitch.
void AddKick(double rate, double gain, std::span<float> out) {
  const std::size_t frames = std::min(out.size(), static_cast<std::size_t>(0.35 * rate));
  double phase = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    // The pitch drops from 118 Hz towards 48 Hz with a time constant of 35 ms.
    phase += kTwoPi * (48.0 + 70.0 * std::exp(-t / 0.035)) / rate;
    const double level = Smooth(t / 0.003) * std::exp(-t / 0.11) * (1.0 - Smooth((t - 0.3) / 0.05));
    out[i] += static_cast<float>(gain * level * std::sin(phase));
  }
}

// Noise with its low end taken off by a first-order high-pass.
void AddNoiseBurst(double rate, double gain, double decay, double highPass, std::span<float> out, Noise& noise) {
  const double length = decay * 6.0;
  const std::size_t frames = std::min(out.size(), static_cast<std::size_t>(length * rate));
  const double keep = std::exp(-kTwoPi * highPass / rate);
  double previousIn = 0, previousOut = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double in = noise.Next();
    previousOut = keep * (previousOut + in - previousIn);
    previousIn = in;
    // After six time constants the exponential still stands at about 0.0025, so the last fifth of
    // the burst is faded down to zero.
    const double level = Smooth(t / 0.002) * std::exp(-t / decay) * (1.0 - Smooth((t - 0.8 * length) / (0.2 * length)));
    out[i] += static_cast<float>(gain * level * previousOut);
  }
}

void AddSnare(double rate, double gain, std::span<float> out, Noise& noise) {
  // This noise lasts 6 * 0.07 = 0.42 s and outlives the 185 Hz body added below, which ends after
  // 0.2 s.
  AddNoiseBurst(rate, 0.7 * gain, 0.07, 900.0, out, noise);
  const std::size_t frames = std::min(out.size(), static_cast<std::size_t>(0.2 * rate));
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double level = Smooth(t / 0.002) * std::exp(-t / 0.045) * (1.0 - Smooth((t - 0.15) / 0.05));
    out[i] += static_cast<float>(0.5 * gain * level * std::sin(kTwoPi * 185.0 * t));
  }
}

} // namespace

// A 32-bit xorshift step. The state must not be zero, since zero maps to itself; from any other
// seed it never gets there. Dividing by 2^31 and subtracting 1 maps the state to -1..1.
float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

// The kick and snare values equal the lengths fixed in AddKick and AddSnare, so they have to
// change together.
double ReleaseSeconds(Instrument instrument) {
  switch (instrument) {
  case Instrument::kKick: return 0.35;
  case Instrument::kSnare: return 0.42;
  case Instrument::kHat: return 0.18;
  default: return ToneOf(instrument).envelope.release;
  }
}

void AddNote(Instrument instrument, double frequency, double heldSeconds, double sampleRate, double gain,
             std::span<float> out, Noise& noise) {
  switch (instrument) {
  case Instrument::kKick: return AddKick(sampleRate, gain, out);
  case Instrument::kSnare: return AddSnare(sampleRate, gain, out, noise);
  case Instrument::kHat: return AddNoiseBurst(sampleRate, gain, 0.025, 6000.0, out, noise);
  default: return AddTone(ToneOf(instrument), frequency, heldSeconds, sampleRate, gain, out);
  }
}

} // namespace falbrik::music
