/*
 * Keeps each variable's value from before its first change and puts it back on destruction;
 * nullopt records one that was unset.
 */
#include "support/scoped_environment.h"

#include <stdlib.h>

namespace falbrik::testing {

namespace {

void Put(const char* name, const char* value) {
  if (value != nullptr)
    ::setenv(name, value, 1);
  else
    ::unsetenv(name);
}

} // namespace

ScopedEnvironment::~ScopedEnvironment() {
  for (const auto& [name, value] : saved_) Put(name.c_str(), value ? value->c_str() : nullptr);
}

void ScopedEnvironment::Set(const char* name, const char* value) {
  // A second change of the same name must not replace the outside value with the one set here.
  if (!saved_.contains(name)) {
    const char* old = ::getenv(name);
    saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
  }
  Put(name, value);
}

} // namespace falbrik::testing
