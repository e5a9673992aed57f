#include "sound/quiet_audio_logs.h"

#include <dlfcn.h>

#include <cstdlib>

namespace falbrik {
namespace {

// The shape of ALSA's error handler and of the call that installs it; ALSA is
// reached through the loader because OpenAL Soft itself loads it that way.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
  // Left open on purpose: the handler must outlive every later ALSA call.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  auto setHandler = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(&IgnoreAlsaError);
}

} // namespace

void QuietAudioLogs() {
  static const bool done = [] {
    // setenv races with getenv on other threads; this runs on the user-interface
    // thread before any audio thread exists.
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
    SilenceAlsa();
    return true;
  }();
  (void)done;
}

} // namespace falbrik
