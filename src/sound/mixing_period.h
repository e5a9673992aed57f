#pragma once

namespace falbrik {

// Lets OpenAL Soft mix in long periods, so that its mixing thread wakes
// about 20 times a second while a sound plays instead of about 90. The
// context asks for that (ALC_REFRESH), but the library never mixes in
// periods longer than its configured period size, and it reads its
// configuration only from files, once, at its first call. So the setting is
// handed to it as a file held in memory, named by ALSOFT_CONF. A
// configuration the player names in ALSOFT_CONF is left alone. Call before
// the first OpenAL call; later calls do nothing.
void AllowLongMixingPeriods();

// Takes the setting's file back once the library has read it, so that no
// program started later inherits a name that means nothing to it.
void ForgetMixingPeriodFile();

} // namespace falbrik
