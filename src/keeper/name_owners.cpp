/*
 * Turns the owners' file into a list of uid and name pairs and back, and settles who owns a name.
 * The list's order is the order of the claims: parsing and writing preserve it, and Claim relies
 * on it to drop the oldest first. Claims change only the list in memory, so a caller reads the
 * file, claims, then writes it back.
 */
#include "keeper/name_owners.h"

#include <algorithm>
#include <limits>
#include <set>

#include "keeper/keeper_folder.h"
#include "keeper/keeper_lines.h"
#include "keeper/stored_name.h"
#include "storage/record_writer.h"

namespace falbrik {

std::variant<NameOwners, std::string> NameOwners::Parse(std::string_view bytes) {
  NameOwners parsed;
  // Serves only to find duplicates; the file's order is kept in owners_, since a set would sort it
  // away.
  std::set<std::string, std::less<>> names;
  const std::optional<std::string> why = ReadLines(bytes, [&](std::string_view line) -> std::optional<std::string> {
    // Splits at the first space only, so any further spaces belong to the name.
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return "not UID NAME";
    const auto uid = PlainNumber(line.substr(0, space), std::numeric_limits<std::uint32_t>::max());
    const std::string_view name = line.substr(space + 1);
    if (!uid) return "UID must be a whole number from 0 to 4294967295";
    if (!IsStoredName(name)) return "NAME is not a name as the tables store it";
    if (!names.emplace(name).second) return "a name owned twice";
    parsed.owners_.push_back({static_cast<std::uint32_t>(*uid), std::string(name)});
    return std::nullopt;
  });
  if (why) return *why;
  return parsed;
}

std::string NameOwners::Bytes() const {
  std::string bytes;
  for (const NameOwner& owner : owners_) bytes += std::to_string(owner.uid) + ' ' + owner.name + '\n';
  return bytes;
}

std::optional<std::uint32_t> NameOwners::OwnerOf(std::string_view name) const {
  const std::string stored = RecordText(name);
  for (const NameOwner& owner : owners_)
    if (owner.name == stored) return owner.uid;
  return std::nullopt;
}

bool NameOwners::Claim(std::uint32_t uid, std::string_view name, std::span<const std::string> standing) {
  std::string stored = RecordText(name);
  if (!IsStoredName(stored)) return false;
  // A name already owned leaves the list as it is: its owner gets true and the claim keeps its old
  // place, another account gets false.
  if (const std::optional<std::uint32_t> owner = OwnerOf(stored)) return *owner == uid;
  owners_.push_back({uid, std::move(stored)});
  if (owners_.size() <= kMaxOwnedNames) return true;
  // Oldest first; the claim just made is the last, and always stays.
  std::size_t over = owners_.size() - kMaxOwnedNames;
  std::vector<NameOwner> kept;
  kept.reserve(owners_.size());
  // With 1025 owners, over is 1: the first name not in standing is left out and the rest are
  // copied in order. When too few names can go, the list stays above kMaxOwnedNames and the claim
  // still succeeds.
  for (std::size_t k = 0; k < owners_.size(); ++k) {
    const bool goes =
        over > 0 && k + 1 < owners_.size() && std::ranges::find(standing, owners_[k].name) == standing.end();
    if (goes)
      --over;
    else
      kept.push_back(std::move(owners_[k]));
  }
  owners_ = std::move(kept);
  return true;
}

FileResult ReadNameOwners(KeeperFolder& folder, NameOwners& owners) {
  std::string bytes;
  if (FileResult read = folder.Read(kNameOwnersName, bytes); !read) return read;
  auto parsed = NameOwners::Parse(bytes);
  if (const std::string* why = std::get_if<std::string>(&parsed))
    return FileResult::Failed(folder.PathOf(kNameOwnersName) + ": " + *why +
                              ", so the names' owners are not known and no game can be confirmed. An "
                              "administrator can remove it, and the names are anyone's again.");
  // Assigned only after the whole file has parsed, so a failure leaves the caller's owners
  // untouched.
  owners = std::get<NameOwners>(std::move(parsed));
  return FileResult::Done();
}

FileResult WriteNameOwners(KeeperFolder& folder, const NameOwners& owners) {
  return folder.Replace(kNameOwnersName, owners.Bytes(), kKeeperPrivateMode);
}

} // namespace falbrik
