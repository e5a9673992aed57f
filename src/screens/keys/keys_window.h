#pragma once
// The window `GetKeys`: four "Set" labels with the names of the bound keys
// beside them, and "Restore Defaults", "Save Configuration" and "Close
// Window". Every control is a label, so the window itself receives every
// key press. It shows what it is given and reports the player's actions.

#include <QWidget>

#include <array>
#include <functional>

#include "state/key_bindings.h"
#include "ui/key_codes.h"
#include "ui/label_button.h"

namespace falbrik {

// The client area, in twips.
inline constexpr int kKeysWindowWidth = 4785;
inline constexpr int kKeysWindowHeight = 3555;

struct KeysWindowActions {
  std::function<void(Binding)> startCapture; // a "Set" label
  std::function<void()> restoreDefaults;     // "Restore Defaults"
  std::function<void()> save;                // "Save Configuration"
  std::function<void()> close;               // "Close Window"
  std::function<void(KeyPress)> keyDown;     // any key at all
};

class KeysWindow final : public QWidget {
public:
  // Every control in its design state: the names "Unknown", all enabled.
  explicit KeysWindow(KeysWindowActions actions);

  void ShowName(Binding binding, const QString& name);
  void EnableSetLabels(bool enabled);

  LabelButton& setLabel(Binding binding) const { return *setLabels_[BindingIndex(binding)]; }
  QLabel& nameLabel(Binding binding) const { return *nameLabels_[BindingIndex(binding)]; }
  LabelButton& restoreDefaults() const { return *restore_; }
  LabelButton& saveConfiguration() const { return *save_; }
  LabelButton& closeWindow() const { return *close_; }

protected:
  // Every key press, Tab and Esc included, goes to the key handler.
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildRows();
  void BuildCommands();

  KeysWindowActions actions_;
  std::array<LabelButton*, kKeyBindings.size()> setLabels_{}; // indexed by Binding
  std::array<QLabel*, kKeyBindings.size()> nameLabels_{};
  LabelButton* restore_ = nullptr;
  LabelButton* save_ = nullptr;
  LabelButton* close_ = nullptr;
};

} // namespace falbrik
