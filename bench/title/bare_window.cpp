// A bare Qt window as large as the title screen, or as FALBRIK_BENCH_SIZE
// ("WIDTHxHEIGHT" pixels) says. With FALBRIK_BENCH=startup it reports its CPU
// time and peak memory once the window is first painted, and ends, exactly
// as the game does in that mode; with any of the game's rest-... modes it
// measures its CPU at rest the same way the game does.
#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/rest_report.h"
#include "app/startup_report.h"

namespace {

class BareWindow : public QWidget {
protected:
  void paintEvent(QPaintEvent*) override {
    const char* mode = std::getenv("FALBRIK_BENCH");
    if (mode != nullptr && std::strcmp(mode, "startup") == 0) falbrik::ReportStartupAndEnd();
  }
};

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BareWindow window;
  window.setWindowTitle("Falbrik");
  int width = 449, height = 252; // 6735 x 3780 twips
  if (const char* size = std::getenv("FALBRIK_BENCH_SIZE")) std::sscanf(size, "%dx%d", &width, &height);
  window.setFixedSize(width, height);
  window.show();
  const char* mode = std::getenv("FALBRIK_BENCH");
  if (mode != nullptr && std::strncmp(mode, "rest-", 5) == 0) falbrik::ReportRestAndEnd();
  return app.exec();
}
