#pragma once
// A scratch folder removed with everything in it at the end of its scope,
// and whole-file helpers.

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

// Replaces the file with exactly these bytes.
void WriteFile(const std::string& path, std::string_view bytes);
// The file's bytes; "<missing>" when it cannot be read.
std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);

} // namespace falbrik::testing
