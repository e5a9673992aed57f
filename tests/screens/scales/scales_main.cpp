// main() for the scale tests. CTest runs the program once per display scale;
// the scale must be in the environment before the application starts, so
// it comes as arguments --env=NAME=VALUE, set here first.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int k = 0; k < argc; ++k) {
    const char* arg = argv[k];
    if (std::strncmp(arg, "--env=", 6) == 0 && std::strchr(arg + 6, '=') != nullptr) {
      const char* equals = std::strchr(arg + 6, '=');
      qputenv(QByteArray(arg + 6, static_cast<qsizetype>(equals - (arg + 6))).constData(), QByteArray(equals + 1));
    } else {
      rest.push_back(argv[k]);
    }
  }
  int restCount = static_cast<int>(rest.size());
  rest.push_back(nullptr);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(restCount, rest.data());
  ::testing::InitGoogleTest(&restCount, rest.data());
  return RUN_ALL_TESTS();
}
