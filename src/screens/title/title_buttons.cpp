#include "screens/title/title_buttons.h"

#include <array>
#include <cstddef>

#include "screens/title/title_screen.h"

namespace falbrik {

// The screen lets this table, and only it, name the steps it keeps to
// itself, so that a press can reach a step only through the screen's Press.
struct TitleButtonTable {
  // The table is laid out by hand, one button to a row with its twips in
  // columns, so the formatter keeps out of it.
  // clang-format off
  static constexpr auto kRows = std::to_array<TitleButtonRow>({
      {TitleButton::Start,    "Command1", kStartNewGame, {240, 2760, 2415, 375},  12,   false, Step(&TitleScreen::StartGame)},
      {TitleButton::SetKeys,  "Command3", "Set Keys",    {2760, 2760, 1095, 375}, 12,   false, HandOver(&TitleScreenServices::showKeys)},
      {TitleButton::Commands, "cmdHOW",   "Commands",    {3960, 2760, 1455, 375}, 12,   false, Step(&TitleScreen::Commands)},
      {TitleButton::Exit,     "Command2", "Exit",        {5520, 2760, 975, 375},  12,   false, HandOver(&TitleScreenServices::endProgram)},
      {TitleButton::SetMotd,  "cmdMOTD",  "Set MOTD",    {5520, 2280, 1095, 255}, 8.25, true,  Step(&TitleScreen::SetMotd)},
  });
  // clang-format on
};

namespace {

constexpr const auto& kTitleButtons = TitleButtonTable::kRows;

// A row's place in the table is its button's value, so RowOf is an index.
// (That every row's press does one thing the tests check: a compiler that
// builds position-independent code may not compare a member function's
// address at compile time.)
static_assert([] {
  for (std::size_t k = 0; k < kTitleButtons.size(); ++k)
    if (static_cast<std::size_t>(kTitleButtons[k].button) != k) return false;
  return true;
}());

} // namespace

std::span<const TitleButtonRow> TitleButtonRows() { return kTitleButtons; }

const TitleButtonRow& RowOf(TitleButton button) { return kTitleButtons[static_cast<std::size_t>(button)]; }

} // namespace falbrik
