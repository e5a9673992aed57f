#pragma once
// The title screen's logo: 48 white squares of 255 twips spelling BLOCK in
// letters three squares wide and five high, inside x 1320..6255 and
// y 840..2055. Nothing moves them. No Qt here.

#include <array>

namespace falbrik {

inline constexpr int kLogoSquareCount = 48;
inline constexpr int kLogoSquareSize = 255;

struct LogoSquare {
  int left = 0; // twips
  int top = 0;
  bool operator==(const LogoSquare&) const = default;
};

// The squares, row by row from the top, left to right within a row.
const std::array<LogoSquare, kLogoSquareCount>& LogoSquares();

} // namespace falbrik
