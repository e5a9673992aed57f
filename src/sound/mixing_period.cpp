#include "sound/mixing_period.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace falbrik {
namespace {

// The period is at the library's own rate (44100 Hz): 4096 frames there
// allow 2048 at the program's 22050 Hz, more than the ten updates a second
// the context asks for. Two periods in flight keep the output's delay near
// a fifth of a second, which music does not show.
constexpr std::string_view kSettings = "[general]\nperiod_size = 4096\nperiods = 2\n";

int settingsFile = -1;

} // namespace

void AllowLongMixingPeriods() {
  static const bool done = [] {
    const char* own = std::getenv("ALSOFT_CONF");
    if (own != nullptr && *own != '\0') return true;
    const int file = memfd_create("falbrik-openal-settings", MFD_CLOEXEC);
    if (file < 0) return true;
    if (write(file, kSettings.data(), kSettings.size()) != static_cast<ssize_t>(kSettings.size())) {
      close(file);
      return true;
    }
    // setenv races with getenv on other threads; this runs on the
    // user-interface thread before any audio thread exists.
    setenv("ALSOFT_CONF", ("/proc/self/fd/" + std::to_string(file)).c_str(), /*overwrite=*/1);
    settingsFile = file;
    return true;
  }();
  (void)done;
}

void ForgetMixingPeriodFile() {
  if (settingsFile < 0) return;
  unsetenv("ALSOFT_CONF");
  close(settingsFile);
  settingsFile = -1;
}

} // namespace falbrik
