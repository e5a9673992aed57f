#pragma once
// The title screen's logo: twelve of the game's own pieces, 48 squares of
// 255 twips in the pieces' colours, stacked into a step pyramid inside
// x 1320..6255 and y 840..2055. Every piece but the red square is in it
// (red is the title's background). Nothing moves them. No Qt here.

#include <array>

namespace falbrik {

inline constexpr int kLogoPieceCount = 12;
inline constexpr int kLogoSquareCount = 4 * kLogoPieceCount;
inline constexpr int kLogoSquareSize = 255;
// From one square's left (top) edge to its neighbour's: they overlap by one
// pixel, so that their outlines merge into a single line, as the large
// squares of the intro do.
inline constexpr int kLogoPitch = kLogoSquareSize - 15;

struct LogoSquare {
  int left = 0; // twips
  int top = 0;
  int piece = 0; // which of the twelve pieces, 0..11
  int type = 0;  // that piece's type, 1..7, which gives its colour
  bool operator==(const LogoSquare&) const = default;
};

// The squares, row by row from the top, left to right within a row.
const std::array<LogoSquare, kLogoSquareCount>& LogoSquares();

} // namespace falbrik
