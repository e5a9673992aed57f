// A bare Qt window as large as the title screen. With FALBRIK_BENCH=startup
// it reports its CPU time and peak memory once the window is first painted,
// and ends, exactly as the game does in that mode.
#include <QApplication>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class BareWindow : public QWidget {
protected:
  void paintEvent(QPaintEvent*) override {
    const char* mode = std::getenv("FALBRIK_BENCH");
    if (mode == nullptr || std::strcmp(mode, "startup") != 0) return;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    std::printf("startup cpu_ms=%.1f peak_kb=%ld\n", cpuMs, usage.ru_maxrss);
    std::fflush(stdout);
    std::_Exit(0);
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
