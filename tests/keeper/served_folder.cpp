/*
 * Drives the keeper's service in-process and reads back what it left on disk. Deal and both forms
 * of Prove build a request and pass it through Ask, which calls Serve with the caller's uid and
 * moment. Tables and Files read the folder afresh at each call, so they show what earlier requests
 * wrote.
 */
#include "keeper/served_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <vector>

#include "storage/score_file.h"

namespace falbrik::testing {

namespace fs = std::filesystem;

// chmod ignores the umask, so the mode is exactly 0755 whatever the process runs with.
ServedFolder::ServedFolder() { ::chmod(folder_.path().c_str(), 0755); }

KeeperReply ServedFolder::Ask(const KeeperRequest& request, std::uint32_t uid, EpochTime now) const {
  OsAccount account;
  account.loginName = uid == kAnn ? "ann" : "zed";
  // The clock is frozen: however often Serve reads it during one request, it gets the same `now`.
  return Serve(request, path(), {uid, account}, {"falbrikops"}, [now] { return now; });
}

std::uint64_t ServedFolder::Deal(std::uint32_t uid, EpochTime now) const {
  const KeeperReply reply = Ask({KeeperRequest::Kind::Deal, {}, {}, {}}, uid, now);
  // "ok seed " is 8 characters, so "ok seed 42" leaves "42"; the min keeps substr from throwing on
  // a shorter reply.
  const std::string_view digits = std::string_view(reply.line).substr(std::min<std::size_t>(8, reply.line.size()));
  std::uint64_t seed = 0;
  const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
  // The end pointer must be reached too: "ok seed 42x" would parse as 42 and stop at the x.
  if (reply.status != KeeperStatus::Done || !reply.line.starts_with("ok seed ") || parsed.ec != std::errc{} ||
      parsed.ptr != digits.data() + digits.size()) {
    ADD_FAILURE() << "no seed dealt: " << reply.line;
    return 0;
  }
  return seed;
}

KeeperReply ServedFolder::Prove(std::uint32_t uid, std::string name, const GameRecord& record, EpochTime now) const {
  return Prove(uid, std::move(name), GameRecordBytes(record), now);
}

KeeperReply ServedFolder::Prove(std::uint32_t uid, std::string name, std::string recordBytes, EpochTime now) const {
  KeeperRequest request{KeeperRequest::Kind::Prove, std::move(name), {}, std::move(recordBytes)};
  return Ask(request, uid, now);
}

ScoreTables ServedFolder::Tables() const {
  ScoreTables tables = ScoreTables::ResultsDesign();
  std::string motd;
  ParseScoresForResults(ReadFile(File("Falbrik.txt")), tables, motd);
  return tables;
}

std::string ServedFolder::Files() const {
  std::vector<std::string> lines;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(path(), error)) {
    const std::string name = fs::relative(entry.path(), path()).string();
    if (name == "Falbrik.txt.lock") continue; // made by the first request to lock, empty
    lines.push_back(name + (entry.is_regular_file() ? ": " + ReadFile(entry.path().string()) : "/"));
  }
  // Directory iteration has no set order; unsorted, two snapshots of an unchanged folder could
  // differ.
  std::sort(lines.begin(), lines.end());
  std::string files;
  for (const std::string& line : lines) files += line + "\n";
  return files;
}

std::pair<double, double> Standing(const ScoreTables& tables, const std::string& name) {
  const auto in = [&](const RankedTable& table) {
    const auto row = std::ranges::find(table, name, &TableEntry::name);
    // A name in several rows gives the value of the first.
    return row == table.end() ? -1.0 : row->value;
  };
  return {in(tables.score), in(tables.lines)};
}

} // namespace falbrik::testing
