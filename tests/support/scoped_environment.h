#pragma once
// Environment variables set or unset for one scope; the old values come
// back when it ends.

#include <map>
#include <optional>
#include <string>

namespace falbrik::testing {

class ScopedEnvironment {
public:
  ScopedEnvironment() = default;
  // One variable at once; nullptr unsets it.
  ScopedEnvironment(const char* name, const char* value) { Set(name, value); }
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  // nullptr unsets. The first change of a name remembers its old value.
  void Set(const char* name, const char* value);
  void Set(const char* name, const std::string& value) { Set(name, value.c_str()); }

private:
  std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace falbrik::testing
