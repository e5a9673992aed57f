#include "ui/game_squares.h"

#include "state/board_geometry.h"

namespace falbrik {

std::vector<TwipRect> BoardSquarePlaces() {
  std::vector<TwipRect> places;
  places.reserve(kBoardSquares);
  for (int k = 0; k < kBoardSquares; ++k) places.push_back({2400 + 360 * (k % 10), 8640 - 360 * (k / 10), 375, 375});
  return places;
}

std::vector<TwipRect> PreviewSquarePlaces() {
  std::vector<TwipRect> places;
  places.reserve(kPreviewSquares);
  for (int k = 0; k < kPreviewSquares; ++k) places.push_back({240 + 360 * (k % 4), 3960 + 360 * (k / 4), 375, 375});
  return places;
}

} // namespace falbrik
