#pragma once
// The score file "Falbrik.txt", shared by every player: ten score entries
// and ten line-count entries (number and name) and the message of the day,
// 41 fields, one per line.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "state/value.h"

namespace falbrik {

inline constexpr int kTableEntries = 10;
inline constexpr std::string_view kScoreFileName = "Falbrik.txt";

// The two top-ten tables as the screens show them: display texts, index 0
// is entry 1 (the top).
struct ScoreTables {
  std::array<std::string, kTableEntries> scorearray, susers, linearray, lusers;

  // The results screen's initial texts.
  static ScoreTables ResultsDesign();
  // The game screen's side panel as designed.
  static ScoreTables GameDesign();

  bool operator==(const ScoreTables&) const = default;
};

// The results screen's reader over the file's bytes: each number becomes the
// decimal text of the number at the start of its text, rounded down (0 when
// there is none); names as read. Stops at the first field that cannot be
// read; what was replaced before keeps its new text, the rest stays.
void ParseScoresForResults(std::string_view bytes, ScoreTables& tables, std::string& motd);

// The game screen's reader over the file's bytes: numbers shown as read (no
// rounding, a non-number as its characters, an empty field empty).
// `scoreIndex` counts the score entries: 11 after the whole score table,
// else the entry (1..10) at which the reading stopped.
void ParseScoresForGame(std::string_view bytes, ScoreTables& tables, std::string& motd, Value& scoreIndex);

// The file's bytes as WriteScores writes them: every number text as the
// number it starts with, rounded down; names and the message as texts.
std::string ScoreFileBytes(const ScoreTables& tables, const std::string& motd);

// ReadScores of the results screen. The file is first opened for appending,
// which creates it when missing; when that fails (a folder or file without
// write permission) nothing is read and nothing changes.
void ReadScoresForResults(const std::string& path, ScoreTables& tables, std::string& motd);

// ReadScores of the game screen, with the same append-open first.
void ReadScoresForGame(const std::string& path, ScoreTables& tables, std::string& motd, Value& scoreIndex);

// WriteScores: replaces the file atomically; false when it could not, and
// the old file is then kept whole.
bool WriteScores(const std::string& path, const ScoreTables& tables, const std::string& motd);

// Runs `body` holding an exclusive lock on the score file, so that a read,
// change and write of the shared file by one copy of the program is never
// interleaved with another's. The lock is taken on a side file (path +
// ".lock"), since the score file itself is replaced by a rename. When the lock
// file cannot be opened the body runs unlocked: its own reads and writes
// then fail the same way.
void WithScoreFileLocked(const std::string& path, const std::function<void()>& body);

} // namespace falbrik
