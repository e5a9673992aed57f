#include "storage/keeper_request.h"

#include <charconv>
#include <vector>

namespace falbrik {

namespace {

// A whole number from 0 to `highest`, in plain decimal digits.
std::optional<std::int64_t> WholeNumber(std::string_view text, std::int64_t highest) {
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::int64_t value = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
  if (parsed.ec != std::errc{} || parsed.ptr != text.data() + text.size() || value < 0 || value > highest)
    return std::nullopt;
  return value;
}

std::optional<KeeperRequest> Refused(std::string& why, std::string reason) {
  why = std::move(reason);
  return std::nullopt;
}

} // namespace

// The C1 controls count too: the tables' code page turns some of them into
// raw bytes that a terminal or another reader of the file may act on.
bool HasControlCharacter(std::string_view text) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto byte = static_cast<unsigned char>(text[k]);
    if (byte < 0x20 || byte == 0x7f) return true;
    if (byte == 0xc2 && k + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[k + 1]);
      if (next >= 0x80 && next <= 0x9f) return true;
    }
  }
  return false;
}

std::optional<KeeperRequest> ParseKeeperRequest(std::span<const std::string_view> fields, std::string& why) {
  if (fields.empty()) return Refused(why, "an empty request");
  for (const std::string_view field : fields)
    if (HasControlCharacter(field)) return Refused(why, "a control character in the request");
  KeeperRequest request;
  const std::string_view kind = fields[0];
  if (kind == "enter") {
    if (fields.size() != 4) return Refused(why, "enter takes NAME SCORE LINES");
    const auto score = WholeNumber(fields[2], INT32_MAX);
    if (!score) return Refused(why, "SCORE must be a whole number from 0 to 2147483647");
    const auto lines = WholeNumber(fields[3], INT16_MAX);
    if (!lines) return Refused(why, "LINES must be a whole number from 0 to 32767");
    request.score = static_cast<std::int32_t>(*score);
    request.lines = static_cast<std::int16_t>(*lines);
  } else if (kind == "motd") {
    if (fields.size() != 3) return Refused(why, "motd takes NAME MESSAGE");
    if (fields[2].size() > kMaxMotdBytes) return Refused(why, "the message is longer than 1024 bytes");
    request.kind = KeeperRequest::Kind::Motd;
    request.motd = fields[2];
  } else {
    return Refused(why, "the request is neither enter nor motd");
  }
  if (fields[1].empty() || fields[1].size() > kMaxKeeperNameBytes)
    return Refused(why, "NAME must be 1 to 255 bytes long");
  request.name = fields[1];
  return request;
}

std::optional<KeeperRequest> ParseKeeperLine(std::string_view input, std::string& why) {
  if (input.size() > kMaxRequestBytes) return Refused(why, "the request is longer than 4096 bytes");
  const std::size_t end = input.find('\n');
  if (end != std::string_view::npos) {
    if (end + 1 != input.size()) return Refused(why, "more than one line");
    input.remove_suffix(1);
    if (!input.empty() && input.back() == '\r') input.remove_suffix(1);
  }
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = input.find('\t', start);
    fields.push_back(input.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return ParseKeeperRequest(fields, why);
}

std::string KeeperLine(const KeeperRequest& request) {
  if (request.kind == KeeperRequest::Kind::Motd) return "motd\t" + request.name + "\t" + request.motd + "\n";
  return "enter\t" + request.name + "\t" + std::to_string(request.score) + "\t" + std::to_string(request.lines) + "\n";
}

bool ParseKeeperAnswer(std::string_view answer, EnteredTables& entered, std::string& why) {
  entered = {};
  answer = answer.substr(0, answer.find('\n'));
  if (answer.starts_with("error: ")) {
    why = answer.substr(7);
    return false;
  }
  if (answer != "ok" && !answer.starts_with("ok ")) {
    why = answer.empty() ? "the score keeper gave no answer" : "the score keeper's answer was not understood";
    return false;
  }
  entered.score = answer.find(" score") != std::string_view::npos;
  entered.lines = answer.find(" lines") != std::string_view::npos;
  return true;
}

} // namespace falbrik
