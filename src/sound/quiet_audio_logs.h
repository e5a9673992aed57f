#pragma once

namespace falbrik {

// Keeps the audio libraries from writing to the terminal: OpenAL Soft's own
// log, and ALSA's error messages when it probes for a device that is not
// there. Call before the first OpenAL call; later calls do nothing. A log
// level the user set in ALSOFT_LOGLEVEL is kept.
void QuietAudioLogs();

} // namespace falbrik
