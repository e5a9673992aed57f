// The settings-file reader and writer over any bytes: every lookup ends, a
// value put must read back (without its surrounding blanks and quotes), and
// a file written must parse to the same file again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "storage/ini_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace falbrik;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  IniDocument document = IniDocument::Parse(bytes);
  for (const char* key : {"keyrotate", "keyleft", "keyright", "keydrop"}) document.Get("keys", key);
  document.Get("sound", "on");
  document.Get("", "");

  document.Put("sound", "ON", "1");
  const auto on = document.Get("SOUND", "on");
  if (!on || *on != "1") __builtin_trap();
  document.Put("keys", "KEYROTATE", "65");
  const auto rotate = document.Get("keys", "keyrotate");
  if (!rotate || *rotate != "65") __builtin_trap();

  const std::string written = document.Bytes();
  if (IniDocument::Parse(written).Bytes() != written) __builtin_trap();
  return 0;
}
