#pragma once
// The controls of the key configuration window in their design state, built
// from tables of (control, caption, twips, look).

#include <QLabel>

#include <array>

#include "state/key_bindings.h"
#include "ui/label_button.h"

namespace falbrik {

// The client area, in twips.
inline constexpr int kKeysWindowWidth = 4785;
inline constexpr int kKeysWindowHeight = 3555;

// The controls the program touches, every one a label; the window owns them
// all. Each keeps the program's own control name as its objectName.
struct KeysControls {
  std::array<LabelButton*, 4> setLabels{};       // cmdrotate, cmdleft, cmdright, cmddrop; by BindingIndex
  std::array<QLabel*, 4> nameLabels{};           // lblrotate, lblleft, lblright, lbldrop; by BindingIndex
  LabelButton* restoreDefaultsLabel = nullptr;   // Label2
  LabelButton* saveConfigurationLabel = nullptr; // Label1
  LabelButton* closeWindowLabel = nullptr;       // cmdclose
};

// Creates every control on `window` (already of its design size): the names
// "Unknown", all enabled.
KeysControls BuildKeysControls(QWidget& window);

} // namespace falbrik
