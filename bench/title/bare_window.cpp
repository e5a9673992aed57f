// A bare Qt window as large as the title screen, or as FALBRIK_BENCH_SIZE
// ("WIDTHxHEIGHT" pixels) says. With FALBRIK_BENCH=startup it reports its CPU
// time and peak memory once the window is first painted, and ends, exactly
// as the game does in that mode; with any of the game's rest-... modes it
// measures its CPU at rest the same way the game does. With
// FALBRIK_BENCH_BLINK=1 it also blinks a line of text where the title's
// welcome line stands, with the same timing, drawn as plainly as Qt draws
// text: what any Qt window pays for such a blink.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/platform_choice.h"
#include "bench/harness/rest_report.h"
#include "bench/harness/startup_report.h"
#include "screens/title/welcome_blink.h"

namespace {

class BareWindow : public QWidget {
protected:
  void paintEvent(QPaintEvent*) override {
    const char* mode = std::getenv("FALBRIK_BENCH");
    if (mode != nullptr && std::strcmp(mode, "startup") == 0) falbrik::ReportStartupAndEnd();
  }
};

class BlinkingLine : public QWidget {
public:
  explicit BlinkingLine(QWidget& window) : QWidget(&window) {
    setGeometry(48, 224, 352, 25); // the welcome line's place at scale 1
    QFont lettering(QStringLiteral("Times New Roman"));
    lettering.setPointSizeF(14.25);
    lettering.setBold(true);
    lettering.setItalic(true);
    setFont(lettering);
    timer_.setSingleShot(true);
    timer_.callOnTimeout(this, [this] { Tick(); });
    Schedule();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    if (!lit_) return;
    QPainter painter(this);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Welcome, JSMITH"));
  }

private:
  void Schedule() { timer_.start(falbrik::kBlinkInterval * falbrik::TicksToNextChange(count_)); }
  void Tick() {
    lit_ = falbrik::BlinkToNextChange(count_) == falbrik::BlinkChange::Show;
    update();
    Schedule();
  }

  QTimer timer_;
  int count_ = falbrik::kBlinkStart;
  bool lit_ = true;
};

} // namespace

int main(int argc, char** argv) {
  falbrik::ApplyPlatformChoice();
  QApplication app(argc, argv);
  BareWindow window;
  window.setWindowTitle("Falbrik");
  int width = 449, height = 252; // 6735 x 3780 twips
  if (const char* size = std::getenv("FALBRIK_BENCH_SIZE")) std::sscanf(size, "%dx%d", &width, &height);
  window.setFixedSize(width, height);
  const char* blink = std::getenv("FALBRIK_BENCH_BLINK");
  if (blink != nullptr && std::strcmp(blink, "1") == 0) new BlinkingLine(window);
  window.show();
  const char* mode = std::getenv("FALBRIK_BENCH");
  if (mode != nullptr && std::strncmp(mode, "rest-", 5) == 0) falbrik::ReportRestAndEnd();
  return app.exec();
}
