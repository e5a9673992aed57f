#pragma once
// The saved-game file: the counters, the pieces, the moves' traces, a few
// game-screen variables, the board, the two piece matrices and the colours
// of the preview and of the occupied board cells, as delimited text
// records. An empty board gives 314 fields; each occupied cell adds its
// colour.

#include <cstdint>
#include <string>
#include <string_view>

#include "state/game_number.h"
#include "state/game_state.h"
#include "state/move_traces.h"
#include "storage/file_result.h"

namespace falbrik {

inline constexpr std::int16_t kSaveVersion = 4;
// What the fields of the game screen's marks hold once set: a line end when
// the about text or the command help was built, the squares Pause walked,
// and where the score reader stopped after reading the whole table.
inline constexpr std::string_view kTextBuiltField = "\r\n";
inline constexpr int kWholeScoreTable = 11;
inline constexpr std::string_view kIncorrectVersionMessage = "Sorry, but this file is an incorrect version.";

// What the game screen has done that a saved game records in fields of its
// own, beside the game; nothing of the game's rules reads it. The screen
// keeps it for the whole run, as the file's fields have always carried
// what an earlier game of the run set.
struct SavedGameMarks {
  bool textBuilt = false;   // the about text or the command help was built
  bool boardWalked = false; // Pause showed or hid every board square
  // Where the score reader stopped: the entry 1..10, 11 after the whole table.
  GameNumber<std::int16_t> scoresReadTo;
  bool operator==(const SavedGameMarks&) const = default;
};

// The file's bytes for the game, the engine's move traces and the screen's
// marks, field for field in the file's order, with the player's name in its
// place. The falling piece is written as painted out (its squares white);
// the game itself is left unchanged.
std::string SavedGameBytes(const GameState& game, const MoveTraces& traces, const SavedGameMarks& marks,
                           std::string_view playerName);

// SaveGame: writes the file, replacing any old one atomically. On failure
// the old file is kept whole and the reason returned.
FileResult SaveGame(const std::string& path, const GameState& game, const MoveTraces& traces,
                    const SavedGameMarks& marks, std::string_view playerName);

// LoadGame over the file's bytes, into the game, the traces and the marks
// field for field; the engine prepares the game first (BeginResume, the
// traces starting from its traces()) and applies its rules to what was
// read afterwards (FinishLoad), when this succeeds. A first field other
// than 4 (an empty or missing file included) changes nothing and fails
// with the incorrect-version message, which the game screen shows.
// Otherwise each field that cannot be read, or holds a value out of range
// for its destination, is skipped and its destination keeps its value; in
// the cell sections a failed read leaves the last value read to stand for
// the cell. The name field is read and ignored: loading never changes who
// the player is. The score shown is the saved one.
FileResult LoadGameFromBytes(std::string bytes, GameState& game, MoveTraces& traces, SavedGameMarks& marks);

// LoadGame from the file at `path`.
FileResult LoadGame(const std::string& path, GameState& game, MoveTraces& traces, SavedGameMarks& marks);

// True when the file exists and is not empty: a game to continue.
bool HasSavedGame(const std::string& path);

// Deletes the file and the game record kept beside it (saved_record.h); a
// missing file or a failure is no error.
void DeleteSavedGame(const std::string& path);

} // namespace falbrik
