#pragma once
// The controls of the key configuration window in their design state, built
// from tables of (control, caption, twips, look).

#include <QLabel>

#include <array>

#include "ui/label_button.h"

namespace falbrik {

// The client area, in twips.
inline constexpr int kKeysWindowWidth = 4785;
inline constexpr int kKeysWindowHeight = 3555;

// The four bindings, in the order of their rows.
enum class Binding { Rotate, Right, Left, Drop };
inline constexpr std::array<Binding, 4> kBindings = {Binding::Rotate, Binding::Right, Binding::Left, Binding::Drop};

constexpr std::size_t BindingIndex(Binding binding) { return static_cast<std::size_t>(binding); }

// The controls the program touches, every one a label; the window owns them
// all. Each keeps the program's own control name as its objectName.
struct KeysControls {
  std::array<LabelButton*, 4> setLabels{}; // cmdrotate, cmdright, cmdleft, cmddrop; by BindingIndex
  std::array<QLabel*, 4> nameLabels{};     // lblrotate, lblright, lblleft, lbldrop; by BindingIndex
  LabelButton* restoreDefaultsLabel = nullptr;   // Label2
  LabelButton* saveConfigurationLabel = nullptr; // Label1
  LabelButton* closeWindowLabel = nullptr;       // cmdclose
};

// Creates every control on `window` (already of its design size): the names
// "Unknown", all enabled.
KeysControls BuildKeysControls(QWidget& window);

} // namespace falbrik
