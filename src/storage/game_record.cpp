#include "storage/game_record.h"

#include <array>
#include <charconv>

#include "storage/keeper_request.h"
#include "text/base64.h"
#include "text/text.h"

namespace falbrik {

namespace {

// In the order of GameEvent.
constexpr std::string_view kEventLetters = "tmrlgdkns";
static_assert(kEventLetters.size() == static_cast<std::size_t>(GameEvent::MultiplierRestart) + 1);

constexpr std::uint8_t kNoEvent = 0xff;
// A table, not a search of the letters: a record holds hundreds of
// thousands of events, and each is looked up once a read.
constexpr std::array<std::uint8_t, 256> kEventOfLetter = [] {
  std::array<std::uint8_t, 256> table{};
  table.fill(kNoEvent);
  for (std::size_t k = 0; k < kEventLetters.size(); ++k) table[static_cast<unsigned char>(kEventLetters[k])] = k;
  return table;
}();

// Base64 longer than this holds more than the largest position, and is
// refused before it is decoded.
constexpr std::size_t kMaxPositionText = (kMaxSavedPositionBytes + 2) / 3 * 4;

char EventLetter(GameEvent event) {
  const auto index = static_cast<std::size_t>(event);
  // An event outside the enumeration (a cast) writes a letter that reads as none.
  return index < kEventLetters.size() ? kEventLetters[index] : '?';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void WriteEvents(std::string& out, const std::vector<EventRun>& runs) {
  std::size_t lineBytes = 0;
  for (const EventRun& run : runs) {
    char token[16];
    char* end = token;
    if (run.count != 1) end = std::to_chars(token, token + sizeof token - 1, run.count).ptr;
    *end++ = EventLetter(run.event);
    const auto size = static_cast<std::size_t>(end - token);
    if (lineBytes > 0 && lineBytes + size > kMaxEventLineBytes) {
      out += '\n';
      lineBytes = 0;
    }
    out.append(token, size);
    lineBytes += size;
  }
  if (lineBytes > 0) out += '\n';
}

// The reader's place in the form, line by line. Each step gives the reason
// for a refusal, or nothing when the line fits.
class GameRecordParse {
public:
  std::optional<std::string> Line(std::string_view text);
  // The bytes' last line, which has no LF to end it.
  std::string Unended() {
    ++line_;
    return Refused("the last line has no LF at its end");
  }
  std::optional<std::string> End();
  GameRecord& record() { return record_; }

private:
  enum class At {
    Header,   // nothing read yet
    Opening,  // the header, player and account lines
    PartLine, // right after a part line
    Events,   // after a position or events
    Saved,    // after "saved"
  };

  std::string Refused(std::string_view why) const { return "line " + std::to_string(line_) + ": " + std::string(why); }
  std::optional<std::string> Player(std::optional<std::string_view> name);
  std::optional<std::string> Account(std::optional<std::string_view> digits);
  std::optional<std::string> Part(std::optional<std::string_view> digits);
  std::optional<std::string> Position(std::optional<std::string_view> text);
  std::optional<std::string> Saved(std::optional<std::string_view> rest);
  std::optional<std::string> Events(std::string_view text);
  // A continued part whose part line was the last line read, and which so
  // has no position.
  bool PositionMissing() const { return at_ == At::PartLine && record_.parts.size() > 1; }
  std::string NoPosition() const;
  std::string BadCount() const {
    return Refused("a count must be 2 to " + std::to_string(kMaxEventRun) + ", with no leading zero");
  }
  std::string PositionTooLong() const {
    return Refused("the position is longer than " + std::to_string(kMaxSavedPositionBytes) + " bytes");
  }

  GameRecord record_;
  std::uint64_t events_ = 0;
  std::size_t line_ = 0;
  std::size_t partLine_ = 0;
  At at_ = At::Header;
};

std::string GameRecordParse::NoPosition() const {
  return "line " + std::to_string(partLine_) + ": part " + std::to_string(record_.parts.size()) +
         " continues a saved game, but no position line follows its part line";
}

std::optional<std::string> GameRecordParse::Line(std::string_view text) {
  ++line_;
  if (text.find('\r') != std::string_view::npos) return Refused("a CR; lines end with an LF alone");
  if (at_ == At::Header) {
    if (text != kGameRecordHeader) return Refused("the record does not start with \"Falbrik game record 1\"");
    at_ = At::Opening;
    return std::nullopt;
  }
  const std::size_t space = text.find(' ');
  const std::string_view keyword = text.substr(0, space);
  std::optional<std::string_view> rest;
  if (space != std::string_view::npos) rest = text.substr(space + 1);
  if (PositionMissing() && keyword != "position") return NoPosition();
  if (keyword == "player") return Player(rest);
  if (keyword == "account") return Account(rest);
  if (keyword == "part") return Part(rest);
  if (keyword == "position") return Position(rest);
  if (keyword == "saved") return Saved(rest);
  if (!text.empty() && (IsDigit(text[0]) || kEventOfLetter[static_cast<unsigned char>(text[0])] != kNoEvent))
    return Events(text);
  return Refused(text.empty() ? "an empty line" : "a line of no kind the record holds");
}

std::optional<std::string> GameRecordParse::Player(std::optional<std::string_view> name) {
  if (at_ != At::Opening) return Refused("the player line must stand before the first part");
  if (record_.player) return Refused("a second player line");
  if (record_.account) return Refused("the player line must stand before the account line");
  // The keeper's own limit: the keeper enters the name a record was played under.
  if (!name || name->empty() || name->size() > kMaxKeeperNameBytes || HasControlCharacter(*name))
    return Refused("the player's name must be 1 to 255 bytes with no control character");
  record_.player = std::string(*name);
  return std::nullopt;
}

std::optional<std::string> GameRecordParse::Account(std::optional<std::string_view> digits) {
  if (at_ != At::Opening) return Refused("the account line must stand before the first part");
  if (record_.account) return Refused("a second account line");
  const auto account = digits ? PlainNumber(*digits, UINT32_MAX) : std::nullopt;
  if (!account) return Refused("the account must be a whole number from 0 to 4294967295, with no leading zero");
  record_.account = static_cast<std::uint32_t>(*account);
  return std::nullopt;
}

std::optional<std::string> GameRecordParse::Part(std::optional<std::string_view> digits) {
  if (record_.parts.size() == kMaxGameRecordParts)
    return Refused("more than " + std::to_string(kMaxGameRecordParts) + " parts");
  if (!record_.parts.empty() && !record_.parts.back().saved)
    return Refused("a part follows one that did not end with \"saved\"");
  const auto seed = digits ? PlainNumber(*digits, UINT64_MAX) : std::nullopt;
  if (!seed) return Refused("the seed must be a whole number from 0 to 18446744073709551615, with no leading zero");
  record_.parts.emplace_back().seed = *seed;
  at_ = At::PartLine;
  partLine_ = line_;
  return std::nullopt;
}

std::optional<std::string> GameRecordParse::Position(std::optional<std::string_view> text) {
  if (at_ == At::PartLine && record_.parts.size() == 1)
    return Refused("the first part starts a new game, and has no position");
  if (at_ != At::PartLine) return Refused("a position stands only right after a continued part's part line");
  if (!text) return Refused("the position is not base64");
  if (text->size() > kMaxPositionText) return PositionTooLong();
  std::optional<std::string> position = Base64Decode(*text);
  if (!position) return Refused("the position is not base64");
  if (position->size() > kMaxSavedPositionBytes) return PositionTooLong();
  record_.parts.back().position = std::move(position);
  at_ = At::Events;
  return std::nullopt;
}

std::optional<std::string> GameRecordParse::Saved(std::optional<std::string_view> rest) {
  if (rest) return Refused("a line of no kind the record holds");
  if (at_ == At::Opening) return Refused("\"saved\" before the first part");
  if (at_ == At::Saved) return Refused("only a part line may follow \"saved\", which ends a part");
  record_.parts.back().saved = true;
  at_ = At::Saved;
  return std::nullopt;
}

std::optional<std::string> GameRecordParse::Events(std::string_view text) {
  if (at_ == At::Opening) return Refused("events before the first part");
  if (at_ == At::Saved) return Refused("only a part line may follow \"saved\", which ends a part");
  if (text.size() > kMaxEventLineBytes)
    return Refused("an events line longer than " + std::to_string(kMaxEventLineBytes) + " bytes");
  // Kept in locals over the line, the runs and the sum stay in registers
  // instead of being read back after every store; a refusal drops them.
  std::vector<EventRun> runs = std::move(record_.parts.back().runs);
  std::uint64_t events = events_;
  for (std::size_t k = 0; k < text.size(); ++k) {
    // The count is taken as its digits go by, not by PlainNumber: this loop
    // is nearly all of a record's reading. It stops past the longest run, so
    // it never overflows.
    const std::size_t digits = k;
    std::uint32_t count = 0;
    for (; k < text.size() && IsDigit(text[k]); ++k) {
      count = count * 10 + static_cast<std::uint32_t>(text[k] - '0');
      if (count > kMaxEventRun) return BadCount();
    }
    if (k == text.size()) return Refused("a count with no event after it");
    const std::uint8_t event = kEventOfLetter[static_cast<unsigned char>(text[k])];
    if (event == kNoEvent) return Refused("byte " + std::to_string(k + 1) + " is neither an event nor a count");
    if (k == digits) {
      count = 1;
    } else if (count < 2 || text[digits] == '0') {
      return BadCount();
    }
    // Checked before it is added, so that the sum never passes the limit.
    if (count > kMaxGameRecordEvents - events)
      return Refused("more than " + std::to_string(kMaxGameRecordEvents) + " events");
    events += count;
    runs.push_back({static_cast<GameEvent>(event), count});
  }
  record_.parts.back().runs = std::move(runs);
  events_ = events;
  at_ = At::Events;
  return std::nullopt;
}

std::optional<std::string> GameRecordParse::End() {
  if (at_ == At::Header) return "line 1: the record does not start with \"Falbrik game record 1\"";
  if (PositionMissing()) return NoPosition();
  if (record_.parts.empty()) return Refused("the record ends before its first part");
  return std::nullopt;
}

} // namespace

std::uint64_t GameRecord::EventCount() const {
  std::uint64_t count = 0;
  for (const RecordPart& part : parts)
    for (const EventRun& run : part.runs) count += run.count;
  return count;
}

void AddEvent(RecordPart& part, GameEvent event) {
  if (!part.runs.empty() && part.runs.back().event == event && part.runs.back().count < kMaxEventRun)
    ++part.runs.back().count;
  else
    part.runs.push_back({event, 1});
}

std::string GameRecordBytes(const GameRecord& record) {
  std::string out(kGameRecordHeader);
  out += '\n';
  if (record.player) out += "player " + *record.player + "\n";
  if (record.account) out += "account " + std::to_string(*record.account) + "\n";
  for (const RecordPart& part : record.parts) {
    out += "part " + std::to_string(part.seed) + "\n";
    if (part.position) out += "position " + Base64Encode(*part.position) + "\n";
    WriteEvents(out, part.runs);
    if (part.saved) out += "saved\n";
  }
  return out;
}

std::variant<GameRecord, std::string> ReadGameRecord(std::string_view bytes) {
  if (bytes.size() > kMaxGameRecordBytes)
    return "the record is longer than " + std::to_string(kMaxGameRecordBytes) + " bytes";
  GameRecordParse parse;
  while (!bytes.empty()) {
    const std::size_t size = bytes.find('\n');
    if (size == std::string_view::npos) return parse.Unended();
    if (auto refused = parse.Line(bytes.substr(0, size))) return std::move(*refused);
    bytes.remove_prefix(size + 1);
  }
  if (auto refused = parse.End()) return std::move(*refused);
  return std::move(parse.record());
}

} // namespace falbrik
