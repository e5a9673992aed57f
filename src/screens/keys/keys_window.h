#pragma once
// The window `GetKeys`: four "Set" labels with the names of the bound keys
// beside them, and "Restore Defaults", "Save Configuration" and "Close
// Window". Every control is a label, so the window itself receives every
// key press. It shows what it is given and reports the player's actions;
// the screen (KeysScreen) decides everything else.

#include <QWidget>

#include <functional>

#include "screens/keys/keys_layout.h"
#include "ui/key_codes.h"

namespace falbrik {

struct KeysActions {
  std::function<void(Binding)> startCapture; // a "Set" label
  std::function<void()> restoreDefaults;     // "Restore Defaults"
  std::function<void()> save;                // "Save Configuration"
  std::function<void()> close;               // "Close Window"
  std::function<void(KeyPress)> keyDown;     // any key at all
  std::function<void()> closeAsked;          // the window manager's close
};

class KeysWindow final : public QWidget {
public:
  // Every control in its design state: the names "Unknown", all enabled.
  explicit KeysWindow(KeysActions actions);

  void ShowName(Binding binding, const QString& name);
  void EnableSetLabels(bool enabled);

  const KeysControls& controls() const { return controls_; }
  LabelButton& setLabel(Binding binding) const { return *controls_.setLabels[BindingIndex(binding)]; }
  QLabel& nameLabel(Binding binding) const { return *controls_.nameLabels[BindingIndex(binding)]; }
  LabelButton& restoreDefaults() const { return *controls_.restoreDefaultsLabel; }
  LabelButton& saveConfiguration() const { return *controls_.saveConfigurationLabel; }
  LabelButton& closeWindow() const { return *controls_.closeWindowLabel; }

protected:
  // Every key press, Tab and Esc included, goes to the key handler.
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  KeysActions actions_;
  KeysControls controls_;
};

} // namespace falbrik
