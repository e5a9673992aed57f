// The long mixing periods, as OpenAL Soft takes them: each case runs in a
// child process, since the library reads its configuration once per
// process.
#include <AL/alc.h>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "sound/mixing_period.h"

namespace falbrik {
namespace {

// The child's exit status: 0 when `check` held, else the line it failed on.
int InChild(const std::function<int()>& check) {
  const pid_t child = fork();
  if (child == 0) std::_Exit(check());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

#define REQUIRE(condition)                                                                                             \
  if (!(condition)) return __LINE__

// How many mixing updates a second the null output makes for a context
// that asks for ten.
int UpdatesPerSecond(bool allowLongPeriods) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  setenv("ALSOFT_LOGLEVEL", "0", 1);
  if (allowLongPeriods) AllowLongMixingPeriods();
  ALCdevice* device = alcOpenDevice(nullptr);
  if (allowLongPeriods) ForgetMixingPeriodFile();
  if (device == nullptr) return -1;
  const ALCint attributes[] = {ALC_FREQUENCY, 22050, ALC_REFRESH, 10, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  ALCint refresh = -1;
  alcGetIntegerv(device, ALC_REFRESH, 1, &refresh);
  alcDestroyContext(context);
  alcCloseDevice(device);
  return refresh;
}

TEST(MixingPeriod, TheMixerUpdatesAtMostTenTimesASecondInsteadOfAboutFortyThree) {
  EXPECT_EQ(InChild([] {
              unsetenv("ALSOFT_CONF");
              REQUIRE(UpdatesPerSecond(false) > 25); // the library's own period
              return 0;
            }),
            0);
  EXPECT_EQ(InChild([] {
              unsetenv("ALSOFT_CONF");
              const int updates = UpdatesPerSecond(true);
              REQUIRE(updates > 0 && updates <= 10);
              // Taken back once read: nothing started later inherits it.
              REQUIRE(std::getenv("ALSOFT_CONF") == nullptr);
              return 0;
            }),
            0);
}

TEST(MixingPeriod, AConfigurationOfThePlayersOwnIsLeftAlone) {
  EXPECT_EQ(InChild([] {
              setenv("ALSOFT_CONF", "/nonexistent/own.conf", 1);
              AllowLongMixingPeriods();
              REQUIRE(std::strcmp(std::getenv("ALSOFT_CONF"), "/nonexistent/own.conf") == 0);
              ForgetMixingPeriodFile();
              REQUIRE(std::strcmp(std::getenv("ALSOFT_CONF"), "/nonexistent/own.conf") == 0);
              return 0;
            }),
            0);
}

} // namespace
} // namespace falbrik
