#pragma once
// The title window's buttons as one table: each row is a button with its
// control (the program's own name for it, its caption, its place in twips
// and font size), who sees it, and what a press does. The window builds,
// connects and names its buttons from the rows, and the screen presses them
// through the rows, so adding a button to the title is one row here (and its
// name in TitleButton).

#include <span>
#include <string_view>

#include "ui/twips.h"

namespace falbrik {

class TitleScreen;

// The buttons, in the table's order, which is also their tab order.
enum class TitleButton { Start, SetKeys, Commands, Exit, SetMotd };

// Start is the window's default button: Enter presses it when no button has
// the focus, and its caption tells whether a saved game waits.
inline constexpr TitleButton kTitleDefaultButton = TitleButton::Start;

inline constexpr const char* kStartNewGame = "Start New Game";
inline constexpr const char* kContinueGame = "Continue Game";

struct TitleButtonRow {
  TitleButton button;
  std::string_view name;    // the objectName, the program's own name for the control
  std::string_view caption; // as designed
  TwipRect place;
  double points;           // the caption's font size
  bool administratorsOnly; // hidden unless the player may set the message of the day
  void (TitleScreen::*press)();
};

// The rows, one for each TitleButton, in its order.
std::span<const TitleButtonRow> TitleButtonRows();

const TitleButtonRow& RowOf(TitleButton button);

} // namespace falbrik
