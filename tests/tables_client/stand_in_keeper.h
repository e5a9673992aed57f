#pragma once
// Score keepers made of shell commands, in a scratch folder they run from,
// and the event loop turned until their answers are in.

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sys/stat.h>

#include <functional>
#include <string>

#include "storage/tables_place.h"
#include "support/scratch_folder.h"

namespace falbrik::testing {

// Turns the event loop until `done` or a generous while has passed.
inline bool TurnUntil(const std::function<bool()>& done, int milliseconds = 20000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

struct StandInKeepers {
  // A keeper made of the shell commands; it runs from the scratch folder.
  std::string Keeper(const std::string& name, const std::string& commands) const {
    const std::string path = folder.File(name);
    WriteFile(path, "#!/bin/sh\ncd '" + folder.path() + "' || exit 9\n" + commands + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
  }

  // Tables that the keeper at `keeper` writes, read from the scratch folder.
  TablesPlace KeeperTables(const std::string& keeper) const {
    return TablesPlace{folder.File("Falbrik.txt"), TablesAccess::ReadOnly, keeper};
  }

  TempFolder folder;
};

} // namespace falbrik::testing
