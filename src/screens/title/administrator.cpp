/*
 * Grants administrator rights when one configured name matches both the player's name and the
 * login or full name of the account running the process. The caller fetches the account and the
 * name list first and passes both to IsAdministrator. Without an account the answer is false.
 */
#include "screens/title/administrator.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "screens/title/admin_names_config.h"
#include "storage/text_encoding.h"

namespace falbrik {

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // For "  ab " first is 2 and the last non-space is 3, so the length is 2.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Names are compared as the game compares players: upper-cased, so that
// jsmith and JSmith are the same.
bool SameName(std::string_view a, std::string_view b) { return UpperCase(a) == UpperCase(b); }

} // namespace

std::optional<OsAccount> CurrentAccount() {
  long bufferSize = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  if (bufferSize <= 0) bufferSize = 16384;
  std::vector<char> buffer(static_cast<std::size_t>(bufferSize));
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry gives a zero return and a null `found`, so both are tested.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
    return std::nullopt;
  }
  // The entry's strings point into `buffer`, so they are copied before it is destroyed.
  OsAccount account;
  account.loginName = found->pw_name != nullptr ? found->pw_name : "";
  if (found->pw_gecos != nullptr) {
    const std::string_view gecos(found->pw_gecos);
    // "J Smith,Room 4" gives "J Smith"; without a comma, npos keeps the whole field.
    account.fullName = std::string(Trimmed(gecos.substr(0, gecos.find(','))));
  }
  return account;
}

const std::vector<std::string>& ConfiguredAdminNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> kept;
    for (std::string_view name : kBuiltInAdminNames) {
      if (!Trimmed(name).empty()) kept.emplace_back(Trimmed(name));
    }
    return kept;
  }();
  return names;
}

bool IsAdministrator(std::string_view playerName, const std::vector<std::string>& adminNames,
                     const std::optional<OsAccount>& account) {
  if (!account || Trimmed(playerName).empty()) return false;
  for (const std::string& admin : adminNames) {
    if (Trimmed(admin).empty() || !SameName(playerName, admin)) continue;
    if (SameName(account->loginName, admin) || SameName(account->fullName, admin)) return true;
  }
  return false;
}

} // namespace falbrik
