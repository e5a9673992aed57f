/*
 * Joins a fixed table of lines into one text, built afresh on each call.
 */
#include "ui/command_help.h"

#include <array>

namespace falbrik {

std::string CommandHelpText() {
  constexpr std::string_view kLineBreak = "\r\n";
  constexpr std::array<std::string_view, 4> kLines = {"P, Esc = Pause Game", "Up Arrow = Rotate Block",
                                                      "Left & Right Arrows = Move Horizontally",
                                                      "Down Arrow = Drop Block"};
  std::string text;
  for (std::size_t n = 0; n < kLines.size(); ++n) {
    // The break goes before every line but the first, so the text does not end with one.
    if (n > 0) {
      text += kLineBreak;
      text += kLineBreak;
    }
    text += "  ";
    text += kLines[n];
  }
  return text;
}

} // namespace falbrik
