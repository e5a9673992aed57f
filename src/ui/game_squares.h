#pragma once
// Where the board's and the preview's squares lie, in twips of their
// window, and the fields and counter frames built on them: one place for
// the game window and the watch window, which show the same game the same
// way.

#include <vector>

#include "state/game_state.h"
#include "ui/twips.h"

class QWidget;

namespace falbrik {

class CaptionFrame;
class SquareField;

// The board's kBoardSquares squares, square 0 at the bottom left, ten to a
// row upwards.
std::vector<TwipRect> BoardSquarePlaces();
// The preview's kPreviewSquares squares, four to a row downwards.
std::vector<TwipRect> PreviewSquarePlaces();

// The board's field (object name Shape1) and the preview's (Shape3) on
// `window`, over the game's squares.
struct GameSquareFields {
  SquareField* board = nullptr;
  SquareField* preview = nullptr;
};
GameSquareFields BuildGameSquareFields(QWidget& window, const GameState& game);

// The side panel's two captioned frames that hold the line count and the
// level (object names fraLines, fraLevel).
struct CounterFrames {
  CaptionFrame* lines = nullptr;
  CaptionFrame* level = nullptr;
};
CounterFrames BuildCounterFrames(QWidget& window);

} // namespace falbrik
