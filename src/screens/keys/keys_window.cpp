/*
 * Builds the key configuration window and passes label clicks, key presses and close requests to
 * the callbacks in KeysActions. The controls are built before the click handlers, which attach to
 * them. A key press changes nothing here: new names and the enabled state come back through
 * ShowName and EnableSetLabels.
 */
#include "screens/keys/keys_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

#include "assets/pictures.h"
#include "ui/palette.h"
#include "ui/window_setup.h"

namespace falbrik {

KeysWindow::KeysWindow(KeysActions actions) : actions_(std::move(actions)) {
  setObjectName(QStringLiteral("GetKeys"));
  SetUpScreenWindow(*this, QStringLiteral("Specify Falbrik Keys"), kKeysWindowWidth, kKeysWindowHeight, Qt::Tool);
  setWindowIcon(WindowIcon());
  // Qt may skip erasing the background, because paintEvent fills the whole window itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  controls_ = BuildKeysControls(*this);
  for (const KeyBindingInfo& info : kKeyBindings)
    setLabel(info.binding).SetOnClick([this, binding = info.binding] { actions_.startCapture(binding); });
  controls_.restoreDefaultsLabel->SetOnClick([this] { actions_.restoreDefaults(); });
  controls_.saveConfigurationLabel->SetOnClick([this] { actions_.save(); });
  controls_.closeWindowLabel->SetOnClick([this] { actions_.close(); });
}

void KeysWindow::ShowName(Binding binding, const QString& name) { nameLabel(binding).setText(name); }

void KeysWindow::EnableSetLabels(bool enabled) {
  for (LabelButton* set : controls_.setLabels) set->setEnabled(enabled);
}

bool KeysWindow::event(QEvent* event) {
  // Taken before QWidget::event, which would use Tab to move the focus.
  if (event->type() == QEvent::KeyPress) {
    actions_.keyDown(ReadKeyPress(static_cast<const QKeyEvent&>(*event)));
    return true;
  }
  return QWidget::event(event);
}

void KeysWindow::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), kRed); }

// The screen decides what the window manager's close means.
void KeysWindow::closeEvent(QCloseEvent* event) {
  // Ignored, so that Qt leaves the window open when the screen refuses to close.
  event->ignore();
  actions_.closeAsked();
}

} // namespace falbrik
