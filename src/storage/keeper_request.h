#pragma once
// The score keeper's request and answer, in the form documented in the
// manual page. A request is one line of fields separated by tabs, on
// standard input (at most kMaxRequestBytes), or the same fields as the
// program's arguments:
//
//   deal                     a seed for the caller's next game
//   prove NAME               a finished game's record, to be proven and its
//                            result entered: on standard input only, where
//                            the record's bytes (game_record.h) follow the
//                            line's LF
//   motd  NAME MESSAGE       set the message of the day (administrators)
//
// NAME is the player's name (1 to 255 bytes), MESSAGE at most 1024 bytes
// (empty removes the message). No field holds a control character: C0, DEL,
// or C1 (U+0080 to U+009F in UTF-8). The answer is one line: "ok seed SEED"
// for "deal"; "ok", followed for "prove" by " score" and " lines" for the
// tables the result entered; or "error: REASON". The exit status says what
// became of it (KeeperStatus).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "storage/game_record.h"
#include "storage/score_board.h"

namespace falbrik {

inline constexpr std::size_t kMaxRequestBytes = 4096;
// The request line and the record that may follow it.
inline constexpr std::size_t kMaxKeeperInputBytes = kMaxRequestBytes + kMaxGameRecordBytes;
inline constexpr std::size_t kMaxKeeperNameBytes = 255;
inline constexpr std::size_t kMaxMotdBytes = 1024;

// The keeper's exit status.
enum class KeeperStatus {
  Done = 0,
  Failed = 1,       // it could not be done now; asked again, it may be
  NotRead = 2,      // the request is not one the keeper reads
  NotConfirmed = 3, // the game's record does not prove its result
};

struct KeeperRequest {
  enum class Kind { Deal, Prove, Motd };
  Kind kind = Kind::Deal;
  std::string name;
  std::string motd;
  std::string record; // for Prove: the record's bytes, as they came
  bool operator==(const KeeperRequest&) const = default;
};

// The request the fields make, or why they make none (`why`). "prove",
// whose record cannot come as an argument, is refused here.
std::optional<KeeperRequest> ParseKeeperRequest(std::span<const std::string_view> fields, std::string& why);

// The request on standard input: one line of fields separated by tabs,
// ended by LF (or CR LF) or by the end of the input; after the line
// nothing, or for "prove" the record's bytes (at most kMaxGameRecordBytes,
// read as the record's reader reads them).
std::optional<KeeperRequest> ParseKeeperInput(std::string_view input, std::string& why);

// The request's input, as the game writes it to the keeper.
std::string KeeperInput(const KeeperRequest& request);

struct KeeperAnswer {
  EnteredTables entered;             // for "prove": the tables the result entered
  std::optional<std::uint64_t> seed; // for "deal": the seed dealt
};

// The keeper's answer read back: true for "ok", with what it names; false
// with the keeper's reason (or a word on what came instead).
bool ParseKeeperAnswer(std::string_view answer, KeeperAnswer& read, std::string& why);

} // namespace falbrik
