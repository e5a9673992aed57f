#pragma once
// Who the player is: the logged-on user's name from the environment.

#include <functional>
#include <string>

namespace falbrik {

// The first non-empty of NWUSERNAME, LOGIN and USERNAME, then USER, then
// LOGNAME, upper-cased and with leading and trailing spaces removed. Empty
// when none is set.
std::string GetPlayerName();

// The same rule over any source of variables (a test's table); `lookup`
// gives nullptr for a variable that is not set.
std::string PlayerNameFrom(const std::function<const char*(const char*)>& lookup);

} // namespace falbrik
