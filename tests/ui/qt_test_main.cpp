// main() for tests of Qt widgets: one QApplication for the whole run, on the
// offscreen platform and with OpenAL's silent output unless the environment
// names others. (A test's ENVIRONMENT property set through
// gtest_discover_tests keeps only the first of several variables.)
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("ALSOFT_DRIVERS")) qputenv("ALSOFT_DRIVERS", "null");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
