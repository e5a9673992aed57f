/*
 * Turns a shown window into an image of device pixels that tests can probe, save or compare. A
 * window is first shown and exposed, then its posted repaints are delivered before its backing
 * store is copied. Both the saved look and the comparison with a fresh rendering start from that
 * copy, so they see what was really painted on the window.
 */
#include "pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QBackingStore>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "support/screenshots.h"

namespace falbrik {

void FlushRepaints() {
  // Posted events only: the repaint requests, never a timer's tick.
  for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents();
}

void ShowStill(QWidget& window) {
  window.show();
  // A failed wait returns from this helper only; the calling test runs on with the failure
  // recorded.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  FlushRepaints();
}

QImage ShownPicture(QWidget& window) {
  FlushRepaints();
  // The backing store itself: the screen's grab of a window gives its
  // top-left corner only, in design pixels, once the window is scaled.
  const auto* pixels = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
  // The empty image returned here has size 0x0, so the size check in ExpectRepaintedLikeFresh
  // stops there.
  if (pixels == nullptr) {
    ADD_FAILURE() << "the window's backing store is no picture";
    return {};
  }
  // Four bytes per pixel with opaque alpha, which the comparison relies on when it reads scan
  // lines as QRgb.
  QImage copy = pixels->convertToFormat(QImage::Format_RGB32);
  copy.setDevicePixelRatio(1);
  return copy;
}

double ScaleOf(const QWidget& window) { return window.devicePixelRatioF(); }

void SaveLook(QWidget& window, const std::string& name) {
  const QString folder = QString::fromStdString(testing::ScreenshotFolder());
  // The scale keeps runs apart: "title_focus" at 1.5 is saved as title_focus_x1.5.png.
  const QString file = QStringLiteral("%1_x%2.png").arg(QString::fromStdString(name)).arg(ScaleOf(window));
  EXPECT_TRUE(ShownPicture(window).save(QDir(folder).filePath(file), "PNG")) << name;
}

void ExpectRepaintedLikeFresh(QWidget& window, const std::string& step) {
  const QImage shown = ShownPicture(window);
  // Rendered from nothing: every control paints all of itself.
  QImage fresh = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  fresh.setDevicePixelRatio(1);
  // Must stop on a mismatch: the loops below index both pictures by the first one's width and
  // height.
  ASSERT_EQ(shown.size(), fresh.size()) << step;
  int differing = 0;
  QPoint first;
  for (int y = 0; y < shown.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(fresh.constScanLine(y));
    for (int x = 0; x < shown.width(); ++x) {
      if (a[x] == b[x]) continue;
      // Rows are scanned from the top, so this keeps the leftmost difference of the highest
      // differing row.
      if (differing++ == 0) first = {x, y};
    }
  }
  EXPECT_EQ(differing, 0) << step << ": " << differing << " device pixels differ from a fresh painting, the first at "
                          << first.x() << "," << first.y() << " (scale " << ScaleOf(window) << ")";
  // Only a mismatch leaves files, a pair in the current directory named after the step and scale.
  if (differing > 0) {
    const QString base =
        QDir::current().filePath(QStringLiteral("%1_x%2").arg(QString::fromStdString(step)).arg(ScaleOf(window)));
    shown.save(base + QStringLiteral("_shown.png"));
    fresh.save(base + QStringLiteral("_fresh.png"));
  }
}

} // namespace falbrik
