#include "screens/title/logo.h"

#include <string_view>

namespace falbrik {

namespace {

// Neighbouring squares overlap by one pixel, so that their outlines merge
// into a single line, as the large squares of the intro do.
constexpr int kPitch = kLogoSquareSize - 15;
constexpr int kAreaLeft = 1320;
constexpr int kAreaRight = 6255;
constexpr int kAreaTop = 840;

// "BLOCK", a letter every four columns.
constexpr std::array<std::string_view, 5> kDesign = {
    "##..#...###.###.#.#",
    "#.#.#...#.#.#...#.#",
    "##..#...#.#.#...##.",
    "#.#.#...#.#.#...#.#",
    "##..###.###.###.#.#",
};

constexpr int kColumns = static_cast<int>(kDesign[0].size());
constexpr int kDesignWidth = (kColumns - 1) * kPitch + kLogoSquareSize;
// Centred across the logo's area.
constexpr int kLeft = kAreaLeft + (kAreaRight - kAreaLeft - kDesignWidth) / 2;

constexpr int CountSquares() {
  int n = 0;
  for (std::string_view row : kDesign) {
    for (char cell : row) n += cell == '#' ? 1 : 0;
  }
  return n;
}
static_assert(CountSquares() == kLogoSquareCount, "the logo's design must hold exactly its squares");

constexpr std::array<LogoSquare, kLogoSquareCount> BuildLogo() {
  std::array<LogoSquare, kLogoSquareCount> squares{};
  int n = 0;
  for (int row = 0; row < static_cast<int>(kDesign.size()); ++row) {
    for (int column = 0; column < kColumns; ++column) {
      if (kDesign[row][column] == '#') squares[n++] = {kLeft + column * kPitch, kAreaTop + row * kPitch};
    }
  }
  return squares;
}

} // namespace

const std::array<LogoSquare, kLogoSquareCount>& LogoSquares() {
  static constexpr std::array<LogoSquare, kLogoSquareCount> squares = BuildLogo();
  return squares;
}

} // namespace falbrik
