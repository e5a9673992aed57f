#pragma once
// The controls of the title window in their design state, built
// from tables of (control, caption, twips, font): the buttons from
// TitleButtonRows().

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <cstddef>
#include <vector>

#include "screens/title/title_buttons.h"
#include "screens/title/welcome_line.h"

namespace falbrik {

class IntroField;

inline constexpr int kTitleWindowWidth = 6735; // client area, twips
inline constexpr int kTitleWindowHeight = 3780;

// The controls the program touches; the window owns them all. Each keeps
// the program's own control name as its objectName.
struct TitleControls {
  IntroField* intro = nullptr; // background, logo, large squares, credits
  QFrame* frame = nullptr;     // the group frame beneath the buttons
  // One for each row of TitleButtonRows(), in its order.
  std::vector<QPushButton*> buttons;
  WelcomeLine* welcomeLabel = nullptr; // "Welcome, NAME", which blinks

  QPushButton* button(TitleButton which) const { return buttons[static_cast<std::size_t>(which)]; }
};

// Builds the controls on `window` (already of its design size), in the
// order of their tab stops.
TitleControls BuildTitleControls(QWidget& window);

} // namespace falbrik
