/*
 * Turns a request to the score keeper into a KeeperRequest and back into text, and reads the
 * keeper's one-line answer. Requests arriving as arguments or on standard input meet in RequestOf,
 * so both forms obey the same field rules; only the input form can carry a game record, which is
 * attached after the fields have passed. Nothing is kept between calls: a refusal travels as an
 * empty result or false, with its reason in `why`.
 */
#include "storage/keeper_request.h"

#include <charconv>
#include <vector>

#include "text/text.h"

namespace falbrik {

namespace {

// Writes `why` and gives the empty result in one expression, so that each check can refuse in a
// single return. On success `why` is left as the caller had it.
std::optional<KeeperRequest> Refused(std::string& why, std::string reason) {
  why = std::move(reason);
  return std::nullopt;
}

// The request the fields make, the record already taken apart from them.
std::optional<KeeperRequest> RequestOf(std::span<const std::string_view> fields, std::string& why) {
  if (fields.empty()) return Refused(why, "an empty request");
  for (const std::string_view field : fields)
    if (HasControlCharacter(field)) return Refused(why, "a control character in the request");
  KeeperRequest request;
  const std::string_view kind = fields[0];
  if (kind == "deal") {
    if (fields.size() != 1) return Refused(why, "deal takes nothing more");
    return request;
  }
  if (kind == "prove") {
    if (fields.size() != 2) return Refused(why, "prove takes NAME, and the record after the line");
    request.kind = KeeperRequest::Kind::Prove;
  } else if (kind == "motd") {
    if (fields.size() != 3) return Refused(why, "motd takes NAME MESSAGE");
    if (fields[2].size() > kMaxMotdBytes) return Refused(why, "the message is longer than 1024 bytes");
    request.kind = KeeperRequest::Kind::Motd;
    request.motd = fields[2];
  } else {
    return Refused(why, "the request is none of deal, prove and motd");
  }
  // Reached only by prove and motd, whose field counts were checked above, so fields[1] exists.
  // The length is in bytes: a name of 200 two-byte letters is 400 and refused.
  if (fields[1].empty() || fields[1].size() > kMaxKeeperNameBytes)
    return Refused(why, "NAME must be 1 to 255 bytes long");
  request.name = fields[1];
  return request;
}

} // namespace

std::optional<KeeperRequest> ParseKeeperRequest(std::span<const std::string_view> fields, std::string& why) {
  if (!fields.empty() && fields[0] == "prove")
    return Refused(why, "prove takes its record on standard input, after the request's line");
  return RequestOf(fields, why);
}

std::optional<KeeperRequest> ParseKeeperInput(std::string_view input, std::string& why) {
  if (input.size() > kMaxKeeperInputBytes) return Refused(why, "the request is longer than the keeper takes");
  std::string_view line = input;
  std::string_view after;
  if (const std::size_t end = input.find('\n'); end != std::string_view::npos) {
    line = input.substr(0, end);
    after = input.substr(end + 1);
    // The CR is dropped only when an LF followed it. Any other CR stays in the line and is refused
    // as a control character.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  }
  if (line.size() > kMaxRequestBytes) return Refused(why, "the request's line is longer than 4096 bytes");
  std::vector<std::string_view> fields;
  // Each tab ends a field, so empty fields survive: "motd\tAnn\t" gives "motd", "Ann" and "",
  // which is the request that removes the message. An empty line gives one empty field, refused as
  // an unknown kind.
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  std::optional<KeeperRequest> request = RequestOf(fields, why);
  if (!request) return request;
  if (request->kind != KeeperRequest::Kind::Prove) {
    if (!after.empty()) return Refused(why, "more than one line");
    return request;
  }
  if (after.empty()) return Refused(why, "prove came without its record");
  if (after.size() > kMaxGameRecordBytes) return Refused(why, "the record is longer than 1 MiB");
  request->record = after;
  return request;
}

// Fields are written unchecked, so a tab or LF in the name or message would shift what
// ParseKeeperInput reads back. The record goes last without an added LF, since everything after
// the first one counts as its bytes.
std::string KeeperInput(const KeeperRequest& request) {
  switch (request.kind) {
  case KeeperRequest::Kind::Deal: return "deal\n";
  case KeeperRequest::Kind::Prove: return "prove\t" + request.name + "\n" + request.record;
  case KeeperRequest::Kind::Motd: return "motd\t" + request.name + "\t" + request.motd + "\n";
  }
  return {};
}

bool ParseKeeperAnswer(std::string_view answer, KeeperAnswer& read, std::string& why) {
  read = {};
  answer = answer.substr(0, answer.find('\n'));
  if (answer.starts_with("error: ")) {
    why = answer.substr(7);
    return false;
  }
  if (answer != "ok" && !answer.starts_with("ok ")) {
    why = answer.empty() ? "the score keeper gave no answer" : "the score keeper's answer was not understood";
    return false;
  }
  if (answer.starts_with("ok seed ")) {
    const std::string_view digits = answer.substr(8);
    std::uint64_t seed = 0;
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
    // from_chars stops at the first character that is no digit, so the end pointer must be
    // compared too: "12x" parses as 12 but is refused here. A number past 64 bits is refused
    // through `ec`.
    if (digits.empty() || parsed.ec != std::errc{} || parsed.ptr != digits.data() + digits.size()) {
      why = "the score keeper's seed was not understood";
      return false;
    }
    read.seed = seed;
    return true;
  }
  read.entered.score = answer.find(" score") != std::string_view::npos;
  read.entered.lines = answer.find(" lines") != std::string_view::npos;
  return true;
}

} // namespace falbrik
