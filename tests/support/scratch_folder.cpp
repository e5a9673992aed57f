/*
 * Makes a uniquely named folder under the system's temporary directory, deletes it on destruction,
 * and handles whole files as raw bytes.
 */
#include "support/scratch_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace falbrik::testing {

TempFolder::TempFolder() {
  // mkdtemp writes the chosen name over the six X's, so it needs a buffer of its own, and path_ is
  // taken only afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "falbrik-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error code these calls report failure without throwing, which in a destructor would
  // end the program.
  std::error_code ignored;
  // A test may have taken the write permission away to see a write fail.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream bytes;
  // An empty file sets the fail bit on `bytes`, yet str() still gives the right, empty text.
  bytes << in.rdbuf();
  return bytes.str();
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

} // namespace falbrik::testing
