/*
 * Starts the program as a child process in a prepared environment and ends it together with its
 * Program object.
 */
#include "falbrik_program.h"

#include <QProcessEnvironment>

namespace falbrik::xdrive {

Program::Program(const QString& program, const QString& home, const QString& user, const QProcessEnvironment& extra,
                 const QStringList& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"NWUSERNAME", "LOGIN", "USERNAME", "LOGNAME", "FALBRIK_HOME"}) environment.remove(name);
  environment.insert("USER", user);
  if (!home.isEmpty()) environment.insert("FALBRIK_HOME", home);
  // Overwrites what is already set, so `extra` wins over `user` and `home`; the platform goes in
  // afterwards and wins over `extra`.
  environment.insert(extra);
  environment.insert("QT_QPA_PLATFORM", "xcb");
  process_.setProcessEnvironment(environment);
  process_.setProcessChannelMode(QProcess::ForwardedChannels);
  process_.start(program, arguments);
}

Program::~Program() {
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    // kill() does not wait for the end, and process_ should not be destroyed while its process
    // still runs.
    process_.waitForFinished();
  }
}

bool Program::EndsWithin(int milliseconds) {
  return process_.waitForFinished(milliseconds) && process_.exitStatus() == QProcess::NormalExit &&
         process_.exitCode() == 0;
}

} // namespace falbrik::xdrive
