#pragma once
// Who owns each name in the machine's tables: the account that first
// entered a result under it. The file kNameOwnersName in the keeper's folder
// (kKeeperPrivateMode, the keeper's own), one line per name in the order
// the names were claimed, oldest first:
//
//   UID NAME
//
// UID in plain decimal digits (0 to 4294967295), one space, then the rest
// of the line is NAME as the tables store it (IsStoredName); each line ended
// by LF, no name twice. A file that does not read so is refused whole, as
// the dealt seeds are (dealt_seeds.h): starting afresh would give every
// name to whoever next enters under it.
//
// A name enters only with a result, so the file grows only as results
// enter; past kMaxOwnedNames names, the names claimed first among those
// that stand in neither table go, and are anyone's to claim again.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "storage/file_result.h"

namespace falbrik {

class KeeperFolder;

inline constexpr std::size_t kMaxOwnedNames = 1024;

struct NameOwner {
  std::uint32_t uid = 0;
  std::string name; // as the tables store it
  bool operator==(const NameOwner&) const = default;
};

class NameOwners {
public:
  // The owners the file's bytes hold, or why the bytes are refused
  // ("line N: ...").
  static std::variant<NameOwners, std::string> Parse(std::string_view bytes);

  // The file's bytes.
  std::string Bytes() const;

  // The account that owns `name`, compared as the tables store it
  // (RecordText); nothing when no account does.
  std::optional<std::uint32_t> OwnerOf(std::string_view name) const;

  // Makes `uid` the owner of `name` (as the tables store it) unless another
  // account owns it: true when `uid` owns it now. Past kMaxOwnedNames, the
  // names claimed first that are not this one and not among `standing` (the
  // names in both tables, as stored) go. A name the tables cannot store
  // (empty, a control character) is nobody's: false.
  bool Claim(std::uint32_t uid, std::string_view name, std::span<const std::string> standing);

  // Oldest claim first.
  const std::vector<NameOwner>& owners() const { return owners_; }

private:
  std::vector<NameOwner> owners_;
};

// Reads the names' owners from the keeper's folder (KeeperFolder::Read):
// none when there is no file; a failure, with its reason, for a file refused
// there or one that does not parse.
FileResult ReadNameOwners(KeeperFolder& folder, NameOwners& owners);

// Replaces the file with `owners` (KeeperFolder::Replace,
// kKeeperPrivateMode); it must have been read through the same `folder`
// first.
FileResult WriteNameOwners(KeeperFolder& folder, const NameOwners& owners);

} // namespace falbrik
