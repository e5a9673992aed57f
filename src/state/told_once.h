#pragma once
// What the player has been told this run. A failure that comes back at every
// write (a settings file on a read-only place is written at every closing
// of the game screen) is told the first time only.

#include <set>
#include <string>

namespace falbrik {

class ToldOnce {
public:
  // True the first time this run that `text` is to be told; false after.
  bool First(const std::string& text) { return told_.insert(text).second; }

  bool operator==(const ToldOnce&) const = default;

private:
  std::set<std::string> told_;
};

} // namespace falbrik
