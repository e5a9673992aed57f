#pragma once
// The score keeper's request and answer, in the form documented in the
// manual page. A request is one line of fields separated by tabs, on
// standard input (at most kMaxRequestBytes), or the same fields as the
// program's arguments:
//
//   enter NAME SCORE LINES   enter a finished game's result
//   motd  NAME MESSAGE       set the message of the day (administrators)
//
// NAME is the player's name (1 to 255 bytes), SCORE a whole number from 0
// to 2147483647, LINES one from 0 to 32767, MESSAGE at most 1024 bytes
// (empty removes the message). No field holds a control character: C0, DEL,
// or C1 (U+0080 to U+009F in UTF-8). The answer is one line: "ok", followed
// for "enter" by " score" and " lines" for the tables the result entered;
// or "error: REASON".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "storage/score_board.h"

namespace falbrik {

inline constexpr std::size_t kMaxRequestBytes = 4096;
inline constexpr std::size_t kMaxKeeperNameBytes = 255;
inline constexpr std::size_t kMaxMotdBytes = 1024;

struct KeeperRequest {
  enum class Kind { Enter, Motd };
  Kind kind = Kind::Enter;
  std::string name;
  std::int32_t score = 0;
  std::int16_t lines = 0;
  std::string motd;
};

// True when the text holds a control character: C0, DEL, or C1 as UTF-8
// (C2 80 to C2 9F).
bool HasControlCharacter(std::string_view text);

// The request the fields make, or why they make none (`why`).
std::optional<KeeperRequest> ParseKeeperRequest(std::span<const std::string_view> fields, std::string& why);

// The request on one line of standard input: the fields separated by tabs,
// the line ended by LF (or CR LF) or by the end of the input, and nothing
// after it.
std::optional<KeeperRequest> ParseKeeperLine(std::string_view input, std::string& why);

// The request's line, as the game writes it to the keeper.
std::string KeeperLine(const KeeperRequest& request);

// The keeper's answer read back: true for "ok", with the tables it names
// entered; false with the keeper's reason (or a word on what came instead).
bool ParseKeeperAnswer(std::string_view answer, EnteredTables& entered, std::string& why);

} // namespace falbrik
