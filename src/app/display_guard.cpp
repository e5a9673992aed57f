#include "app/display_guard.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace falbrik {

namespace {

struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> held;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    const std::string line = NoDisplayMessage([](const char* name) -> const char* { return std::getenv(name); });
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  held.push_back({type, context.category != nullptr ? context.category : "", text});
}

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

} // namespace

std::string NoDisplayMessage(const std::function<const char*(const char*)>& variable) {
  std::string asked;
  if (Set(variable("QT_QPA_PLATFORM"))) asked = std::string("QT_QPA_PLATFORM=") + variable("QT_QPA_PLATFORM") + ", ";
  asked += Set(variable("DISPLAY")) ? std::string("DISPLAY=") + variable("DISPLAY") : std::string("DISPLAY is not set");
  return "falbrik: no display could be opened (" + asked +
         "); start it from a desktop session, or with a virtual display: xvfb-run falbrik\n";
}

DisplayGuard::DisplayGuard() { previousHandler = qInstallMessageHandler(HoldMessage); }

DisplayGuard::~DisplayGuard() {
  qInstallMessageHandler(previousHandler);
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
    previousHandler(message.type, context, message.text);
  }
  held.clear();
}

} // namespace falbrik
