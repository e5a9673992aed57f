#include "ui/first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace falbrik {

namespace {

// Watches every paint event of the application until one belongs to the
// window; a window paints itself and its controls in separate events, and
// any of them may come first.
class FirstPaintWatch final : public QObject {
public:
  FirstPaintWatch(QWidget& window, std::function<void()> action)
      : QObject(&window),
        window_(&window),
        action_(std::move(action)) {
    QCoreApplication::instance()->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() != QEvent::Paint || fired_) return false;
    auto* widget = qobject_cast<QWidget*>(target);
    if (widget == nullptr || widget->window() != window_) return false;
    fired_ = true;
    QCoreApplication::instance()->removeEventFilter(this);
    const auto action = std::move(action_);
    deleteLater();
    action();
    return false;
  }

private:
  QPointer<QWidget> window_;
  std::function<void()> action_;
  bool fired_ = false;
};

} // namespace

void OnFirstPaint(QWidget& window, std::function<void()> action) {
  new FirstPaintWatch(window, std::move(action)); // owned by the window
}

void AfterFirstPaint(QWidget& window, std::function<void()> action) {
  QPointer<QWidget> alive(&window);
  OnFirstPaint(window, [alive, action = std::move(action)] {
    QTimer::singleShot(0, [alive, action] {
      if (alive) action();
    });
  });
}

} // namespace falbrik
