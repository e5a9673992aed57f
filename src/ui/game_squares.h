#pragma once
// Where the board's and the preview's squares lie, in twips of their
// window: one place for the game window and the watch window, which show
// the same game the same way.

#include <vector>

#include "ui/twips.h"

namespace falbrik {

// The board's kBoardSquares squares, square 0 at the bottom left, ten to a
// row upwards.
std::vector<TwipRect> BoardSquarePlaces();
// The preview's kPreviewSquares squares, four to a row downwards.
std::vector<TwipRect> PreviewSquarePlaces();

} // namespace falbrik
