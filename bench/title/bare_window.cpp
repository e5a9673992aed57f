// A bare Qt window as large as the title screen. With FALBRIK_BENCH=startup
// it reports its CPU time and peak memory once the window is first painted,
// and ends, exactly as the game does in that mode.
#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <cstring>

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
  window.setFixedSize(449, 252); // 6735 x 3780 twips
  window.show();
  return app.exec();
}
