#pragma once
// A keeper's folder of the test's own, served through Serve at the moments a
// test sets, by accounts that are plain numbers.

#include <cstdint>
#include <string>
#include <string_view>

#include "keeper/keeper_service.h"
#include "storage/game_record.h"
#include "storage/table_entry.h"
#include "support/scratch_folder.h"

namespace falbrik::testing {

inline constexpr std::uint32_t kAnn = 61001;
inline constexpr std::uint32_t kZed = 61002;
// When the tests' first seed is dealt.
inline const EpochTime kDealtAt{std::chrono::milliseconds(1'700'000'000'000)};

class ServedFolder {
public:
  ServedFolder(); // an empty folder of this process's, mode 0755
  const std::string& path() const { return folder_.path(); }
  std::string File(std::string_view name) const { return folder_.File(name); }

  KeeperReply Ask(const KeeperRequest& request, std::uint32_t uid, EpochTime now) const;
  // The seed dealt to `uid`; 0, and the test failed, when none was.
  std::uint64_t Deal(std::uint32_t uid, EpochTime now = kDealtAt) const;
  KeeperReply Prove(std::uint32_t uid, std::string name, const GameRecord& record,
                    EpochTime now = kDealtAt + std::chrono::milliseconds(1)) const;
  KeeperReply Prove(std::uint32_t uid, std::string name, std::string recordBytes, EpochTime now) const;

  // The tables as the results screen reads them.
  ScoreTables Tables() const;
  // Every file's bytes, the kept records' too, by name: what a refusal
  // must leave as it was.
  std::string Files() const;

private:
  TempFolder folder_;
};

// The replayed score and lines that entered for `name`, -1 for a table it
// is not in.
std::pair<double, double> Standing(const ScoreTables& tables, const std::string& name);

} // namespace falbrik::testing
