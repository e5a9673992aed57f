#pragma once
// The saved-game file: the counters, the engine state, a few game-screen
// variables, the board, the two piece matrices and the colours of the
// preview and of the occupied board cells, as delimited text records. An
// empty board gives 314 fields; each occupied cell adds its colour.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "storage/file_result.h"

namespace falbrik {

inline constexpr std::int16_t kSaveVersion = 4;
inline constexpr std::string_view kIncorrectVersionMessage = "Sorry, but this file is an incorrect version.";

// The one message LoadGame shows goes through this; the game screen shows it
// in a box with an OK button.
class MessageSink {
public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(std::string_view text) = 0;
};

// The file's bytes for the engine's game. The falling piece is written as
// painted out (its squares white); the engine itself is left unchanged.
std::string SavedGameBytes(Engine& engine);

// SaveGame: writes the file, replacing any old one atomically. On failure
// the old file is kept whole and the reason returned.
FileResult SaveGame(const std::string& path, Engine& engine);

// LoadGame over the file's bytes; the cells must have been styled first.
// A first field other than 4 (an empty or missing file included) shows the
// incorrect-version message and changes nothing. Otherwise each field that
// cannot be read, or holds a value out of range for its destination, is
// skipped and its destination keeps its value; in the cell sections a
// failed read leaves the last value read to stand for the cell. The name
// field is read and ignored: loading never changes who the player is.
// Afterwards the level and tick period follow the line count, the score and
// lines labels show the saved texts and the falling piece is painted.
void LoadGameFromBytes(std::string bytes, Engine& engine, MessageSink& messages);

// LoadGame from the file at `path`.
void LoadGame(const std::string& path, Engine& engine, MessageSink& messages);

// True when the file exists and is not empty: a game to continue.
bool HasSavedGame(const std::string& path);

// Deletes the file; a missing file or a failure is no error.
void DeleteSavedGame(const std::string& path);

} // namespace falbrik
