#pragma once
// What became of a write or a load that a player counts on: success, or the
// reason it failed, in words fit to show the player. Storage only returns
// it; a screen decides whether and how the player is told.

#include <string>
#include <string_view>

namespace falbrik {

class [[nodiscard]] FileResult {
public:
  static FileResult Done() { return FileResult{}; }
  static FileResult Failed(std::string reason) { return FileResult{std::move(reason)}; }
  // "PATH: the system's text for `error`".
  static FileResult FromErrno(std::string_view path, int error);

  bool ok() const { return reason_.empty(); }
  explicit operator bool() const { return ok(); }
  // Empty when the write succeeded.
  const std::string& reason() const { return reason_; }

private:
  FileResult() = default;
  explicit FileResult(std::string reason) : reason_(std::move(reason)) {
    if (reason_.empty()) reason_ = "unknown error";
  }
  std::string reason_;
};

} // namespace falbrik
