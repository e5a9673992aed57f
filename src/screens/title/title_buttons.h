#pragma once
// The title window's buttons as one table: each row is a button with its
// control (the program's own name for it, its caption, its place in twips
// and font size), who sees it, and what a press does. The window builds,
// connects and names its buttons from the rows, and the screen presses them
// through the rows. A button that only hands over to the window flow (one
// that opens another screen) is its name in TitleButton, its row here, and
// the callback it names in TitleScreenServices; the screen has no step of
// its own for it.

#include <functional>
#include <span>
#include <string_view>

#include "ui/twips.h"

namespace falbrik {

class TitleScreen;
struct TitleScreenServices;

// The buttons, in the table's order, which is also their tab order.
enum class TitleButton { Start, SetKeys, Commands, Exit, SetMotd };

// Start is the window's default button: Enter presses it when no button has
// the focus, and its caption tells whether a saved game waits.
inline constexpr TitleButton kTitleDefaultButton = TitleButton::Start;

inline constexpr const char* kStartNewGame = "Start New Game";
inline constexpr const char* kContinueGame = "Continue Game";

// What a press does, once the screen takes presses: exactly one of the two
// is set.
struct TitlePress {
  // A step of the screen's own, for a press that needs the screen: its
  // window, its music, its boxes.
  void (TitleScreen::*step)() = nullptr;
  // The service called, for a press that only hands over to the window
  // flow.
  std::function<void()> TitleScreenServices::*handOver = nullptr;
};

constexpr TitlePress Step(void (TitleScreen::*step)()) { return {.step = step}; }
constexpr TitlePress HandOver(std::function<void()> TitleScreenServices::*service) { return {.handOver = service}; }

struct TitleButtonRow {
  TitleButton button;
  std::string_view name;    // the objectName, the program's own name for the control
  std::string_view caption; // as designed
  TwipRect place;
  double points;           // the caption's font size
  bool administratorsOnly; // hidden unless the player may set the message of the day
  TitlePress press;
};

// The rows, one for each TitleButton, in its order.
std::span<const TitleButtonRow> TitleButtonRows();

const TitleButtonRow& RowOf(TitleButton button);

} // namespace falbrik
