#pragma once
// A scratch folder per test, and whole-file helpers.

#include <functional>
#include <string>
#include <string_view>

namespace falbrik::testing {

class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
  std::string path_;
};

void WriteFile(const std::string& path, std::string_view bytes);
// The file's bytes; "<missing>" when it cannot be read.
std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);

// Runs `check` in a child process as the unprivileged user "nobody" when the
// tests run as root, who ignores file permissions; else runs it directly.
// True when the check passed. Folders the check uses must be readable by all.
bool PassesWithoutPrivileges(const std::function<bool()>& check);

// Record-file bytes from lines: each line followed by CR LF.
std::string CrlfLines(std::initializer_list<std::string_view> lines);

} // namespace falbrik::testing
