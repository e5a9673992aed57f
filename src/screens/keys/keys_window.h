#pragma once
// The window `GetKeys`: four "Set" labels with the names of the bound keys
// beside them, and "Restore Defaults", "Save Configuration" and "Close
// Window". Every control is a label, so the window itself receives every
// key press. It shows what it is given and reports the player's actions.

#include <QWidget>

#include <array>
#include <functional>

#include "ui/key_codes.h"
#include "ui/label_button.h"

namespace falbrik {

// The client area, in twips.
inline constexpr int kKeysWindowWidth = 4785;
inline constexpr int kKeysWindowHeight = 3555;

// The four bindings, in the order of their rows.
enum class Binding { Rotate, Right, Left, Drop };
inline constexpr std::array<Binding, 4> kBindings = {Binding::Rotate, Binding::Right, Binding::Left, Binding::Drop};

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

  LabelButton& setLabel(Binding binding) const { return *setLabels_[Index(binding)]; }
  QLabel& nameLabel(Binding binding) const { return *nameLabels_[Index(binding)]; }
  LabelButton& restoreDefaults() const { return *restore_; }
  LabelButton& saveConfiguration() const { return *save_; }
  LabelButton& closeWindow() const { return *close_; }

protected:
  // Every key press, Tab and Esc included, goes to the key handler.
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  static std::size_t Index(Binding binding) { return static_cast<std::size_t>(binding); }
  void BuildRows();
  void BuildCommands();

  KeysWindowActions actions_;
  std::array<LabelButton*, 4> setLabels_{};
  std::array<QLabel*, 4> nameLabels_{};
  LabelButton* restore_ = nullptr;
  LabelButton* save_ = nullptr;
  LabelButton* close_ = nullptr;
};

} // namespace falbrik
