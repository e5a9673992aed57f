/*
 * Reads the written tunes. ForEachToken cuts the text at white space and Split separates pitches
 * from length; ParseNotes turns the result into timed notes, while LengthInBeats just adds up the
 * lengths. A faulty token ends in Fail, which throws with the token as written.
 */
#include "notation.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace falbrik::music {
namespace {

constexpr int SemitoneOfLetter(char letter) {
  switch (letter) {
  case 'C': return 0;
  case 'D': return 2;
  case 'E': return 4;
  case 'F': return 5;
  case 'G': return 7;
  case 'A': return 9;
  case 'B': return 11;
  default: return -1;
  }
}

[[noreturn]] void Fail(std::string_view token) {
  throw std::invalid_argument("bad note \"" + std::string(token) + "\"");
}

double PitchFrequency(std::string_view pitch, std::string_view token) {
  if (pitch.size() < 2 || SemitoneOfLetter(pitch[0]) < 0) Fail(token);
  int semitone = SemitoneOfLetter(pitch[0]);
  std::size_t next = 1;
  if (pitch[next] == '#')
    ++semitone, ++next;
  else if (pitch[next] == 'b')
    --semitone, ++next;
  if (next + 1 != pitch.size() || pitch[next] < '0' || pitch[next] > '9') Fail(token);
  // The MIDI note number, where A4 is 12 * (4 + 1) + 9 = 69 and gives exactly 440 Hz. C#5 is 73,
  // four semitones higher, about 554.4 Hz. A flat on C gives -1 and so lands on the B below.
  const int midi = 12 * (pitch[next] - '0' + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double Beats(std::string_view text, std::string_view token) {
  try {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::stod(std::string(text));
    return std::stod(std::string(text.substr(0, slash))) / std::stod(std::string(text.substr(slash + 1)));
  } catch (const std::logic_error&) {
    Fail(token);
  }
}

struct Token {
  std::string_view pitches;
  double beats;
};

Token Split(std::string_view token) {
  const std::size_t colon = token.find(':');
  if (colon == std::string_view::npos) Fail(token);
  const double beats = Beats(token.substr(colon + 1), token);
  // Written as a negation so that NaN, as from "0/0", is refused along with zero and negative
  // lengths.
  if (!(beats > 0)) Fail(token);
  return {token.substr(0, colon), beats};
}

template <typename Visit>
void ForEachToken(std::string_view text, Visit visit) {
  std::istringstream words{std::string(text)};
  std::string word;
  while (words >> word) visit(Split(word), std::string_view(word));
}

} // namespace

std::vector<Note> ParseNotes(std::string_view text, double startBeat) {
  std::vector<Note> notes;
  double beat = startBeat;
  ForEachToken(text, [&](const Token& token, std::string_view word) {
    if (token.pitches == "x") {
      notes.push_back({beat, token.beats, {}});
    } else if (token.pitches != "-") {
      Note note{beat, token.beats, {}};
      std::string_view rest = token.pitches;
      // Takes the pitches in front of each "+"; the last one, or a single pitch, is left in `rest`
      // for the line after the loop.
      for (std::size_t plus; (plus = rest.find('+')) != std::string_view::npos; rest.remove_prefix(plus + 1))
        note.frequencies.push_back(PitchFrequency(rest.substr(0, plus), word));
      note.frequencies.push_back(PitchFrequency(rest, word));
      notes.push_back(std::move(note));
    }
    beat += token.beats;
  });
  return notes;
}

// Pitches aren't looked at here, so a wrong one goes unnoticed until ParseNotes.
double LengthInBeats(std::string_view text) {
  double beats = 0;
  ForEachToken(text, [&](const Token& token, std::string_view) { beats += token.beats; });
  return beats;
}

std::string Repeat(std::string_view text, int times) {
  std::string out;
  // The space after each copy, the last included, lets callers append more notes directly.
  for (int i = 0; i < times; ++i) (out += text) += ' ';
  return out;
}

} // namespace falbrik::music
