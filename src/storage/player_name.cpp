#include "storage/player_name.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string_view>

#include "text/text.h"
#include "text/text_encoding.h"
#include "storage/admin_names_config.h"

namespace falbrik {

std::string PlayerNameFrom(const std::function<const char*(const char*)>& lookup,
                           const std::optional<OsAccount>& account) {
  // Linux keeps the name in USER and LOGNAME; they come after the three
  // names the game has always looked at.
  constexpr std::array<const char*, 5> kVariables = {"NWUSERNAME", "LOGIN", "USERNAME", "USER", "LOGNAME"};
  for (const char* variable : kVariables) {
    const char* value = lookup(variable);
    if (value == nullptr) continue;
    // A value of spaces alone trims to nothing and gives way to the next.
    const std::string_view name = Trim(value);
    if (name.empty()) continue;
    return UpperCase(name);
  }
  // A session that names nobody (a service, a bare container) still plays
  // as someone of its own, never as the empty name every such player shares.
  if (account && !Trim(account->loginName).empty()) return UpperCase(Trim(account->loginName));
  return std::to_string(::getuid());
}

std::string GetPlayerName() {
  return PlayerNameFrom([](const char* variable) { return std::getenv(variable); }, CurrentAccount());
}

std::optional<OsAccount> CurrentAccount() { return AccountOf(::getuid()); }

std::optional<OsAccount> AccountOf(uid_t uid) {
  long bufferSize = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  if (bufferSize <= 0) bufferSize = 16384;
  std::vector<char> buffer(static_cast<std::size_t>(bufferSize));
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
    return std::nullopt;
  }
  OsAccount account;
  account.loginName = found->pw_name != nullptr ? found->pw_name : "";
  return account;
}

const std::vector<std::string>& ConfiguredAdminNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> kept;
    for (std::string_view name : kBuiltInAdminNames) {
      if (!Trim(name).empty()) kept.emplace_back(Trim(name));
    }
    return kept;
  }();
  return names;
}

// Names are compared as the game compares players: upper-cased, so that
// jsmith and JSmith are the same.
bool IsAdministrator(std::string_view playerName, const std::vector<std::string>& adminNames,
                     const std::optional<OsAccount>& account) {
  if (!account || Trim(playerName).empty()) return false;
  for (const std::string& admin : adminNames) {
    if (Trim(admin).empty() || !SameText(playerName, admin)) continue;
    if (SameText(account->loginName, admin)) return true;
  }
  return false;
}

} // namespace falbrik
