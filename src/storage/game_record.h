#pragma once
// A game record: everything a game took, in order, from which the game
// plays again exactly. A game is one or more parts: the first starts as a
// new game, each later one continues the position the part before it was
// saved at. Each part draws its pieces from a seed of its own.
//
// The file is text, lines ended by LF, ASCII but for the name's bytes:
//
//   Falbrik game record 1
//   player NAME              (optional; the name the game was played under)
//   account UID              (optional; the account that played it)
//   part SEED                one line for each part, the first at once
//   position BASE64          a continued part's saved game, as the game read it
//   EVENTS                   any number of lines of events
//   saved                    the part ended by saving the game
//   part SEED                the next part ...
//
// The lines stand in this order, player before account, both before the
// first part. SEED is a whole number from 0 to 18446744073709551615, UID one
// from 0 to 4294967295, in plain decimal digits without a leading zero (0
// itself excepted). NAME is 1 to 255 bytes (UTF-8, as the game holds names)
// with no control character: C0, DEL, or C1 as UTF-8. The first part has no
// position line; every later part has one, right after its part line, with
// the saved game's bytes in standard base64 (RFC 4648, "=" padding, unused
// bits zero, on the one line). A part followed by another ends with
// "saved", since the next one continues the game it saved; the record's
// last part may end with it too.
//
// An events line is 1 to kMaxEventLineBytes letters and counts: each
// event is one letter, with a count before it for a run of that event
// ("12t" is twelve gravity ticks):
//
//   t  a gravity tick                 r  the piece turned (the rotate key)
//   m  the multiplier's second        l  moved left
//   k  a key that is no move          g  moved right
//   n  "New Game": the player ended   d  the drop key
//
// A count is 2 to 999999 in plain decimal digits. The letters name the
// events as the engine takes them, after the player's key bindings.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace falbrik {

inline constexpr std::string_view kGameRecordHeader = "Falbrik game record 1";
inline constexpr std::string_view kGameRecordExtension = ".frec";
// No record is longer; a longer one is refused unread. An hour at the top
// level takes about a quarter of this.
inline constexpr std::size_t kMaxGameRecordBytes = 1024 * 1024;
// Events in one record, runs counted out: enough for days of play, and a
// bound on the work of playing a record again.
inline constexpr std::uint64_t kMaxGameRecordEvents = 8'000'000;
inline constexpr std::size_t kMaxGameRecordParts = 32;
// A continued part's saved game, decoded.
inline constexpr std::size_t kMaxSavedPositionBytes = 64 * 1024;
inline constexpr std::size_t kMaxEventLineBytes = 76;
inline constexpr std::uint32_t kMaxEventRun = 999'999;

// One thing the engine took.
enum class GameEvent : std::uint8_t {
  Tick,             // a gravity tick
  MultiplierSecond, // the multiplier's second
  Rotate,           // the player's moves, after the key bindings
  Left,
  Right,
  Drop,
  OtherKey, // a key that is no move (the engine still takes it)
  End,      // "New Game" answered Yes
};

// `count` of the same event in a row, 1..kMaxEventRun.
struct EventRun {
  GameEvent event;
  std::uint32_t count;
  bool operator==(const EventRun&) const = default;
};

struct RecordPart {
  std::uint64_t seed = 0;
  // The saved game's bytes this part continued from; none for the first.
  std::optional<std::string> position;
  std::vector<EventRun> runs;
  bool saved = false; // the part ended by saving the game
  bool operator==(const RecordPart&) const = default;
};

struct GameRecord {
  std::optional<std::string> player;
  std::optional<std::uint32_t> account;
  std::vector<RecordPart> parts;
  bool operator==(const GameRecord&) const = default;

  // Every event of every part, runs counted out.
  std::uint64_t EventCount() const;
};

// Adds one event at the end of the part, joining its last run when that is
// of the same event and below kMaxEventRun: steady play adds a run only
// where the event changes.
void AddEvent(RecordPart& part, GameEvent event);

// The file's bytes for the record, events lines filled up to
// kMaxEventLineBytes without splitting a count from its letter. Runs of the
// same event stand next to each other as they were added; the reader joins
// nothing either, so a record reads back equal to what was written. A record
// outside the form's limits (a count of 0, a name with a control character,
// a position on the first part) is written as it is, and does not read.
std::string GameRecordBytes(const GameRecord& record);

// The record the bytes hold, or why they hold none: anything but the exact
// form above, past any of the limits, is refused with a reason naming the
// line ("line 7: ..."); bytes past kMaxGameRecordBytes are refused unread,
// with a reason that names no line.
std::variant<GameRecord, std::string> ReadGameRecord(std::string_view bytes);

} // namespace falbrik
