/*
 * Computes the squares' places from their index and builds the widgets that show them. Each list
 * of places goes to a SquareField together with the game's squares, so both must keep the same
 * order. The caller gets plain pointers to widgets built on its window.
 */
#include "ui/game_squares.h"

#include "state/board_geometry.h"
#include "ui/palette.h"
#include "ui/shapes.h"
#include "ui/square_field.h"

namespace falbrik {

std::vector<TwipRect> BoardSquarePlaces() {
  std::vector<TwipRect> places;
  places.reserve(kBoardSquares);
  // Square 13 is column 3 of row 1: left 2400 + 1080 = 3480, top 8640 - 360 = 8280. Squares are
  // 375 wide but 360 apart, so neighbours overlap by 15 twips.
  for (int k = 0; k < kBoardSquares; ++k) places.push_back({2400 + 360 * (k % 10), 8640 - 360 * (k / 10), 375, 375});
  return places;
}

std::vector<TwipRect> PreviewSquarePlaces() {
  std::vector<TwipRect> places;
  places.reserve(kPreviewSquares);
  // Rows grow downwards here: square 5 lies at 600, 4320.
  for (int k = 0; k < kPreviewSquares; ++k) places.push_back({240 + 360 * (k % 4), 3960 + 360 * (k / 4), 375, 375});
  return places;
}

GameSquareFields BuildGameSquareFields(QWidget& window, const GameState& game) {
  GameSquareFields fields;
  fields.board = new SquareField(&window, game.board.squares(), BoardSquarePlaces());
  fields.board->setObjectName("Shape1");
  fields.preview = new SquareField(&window, game.previewSquares, PreviewSquarePlaces());
  fields.preview->setObjectName("Shape3");
  return fields;
}

namespace {

CaptionFrame* BuildFrame(QWidget& window, const char* name, const char* caption, const TwipRect& place) {
  auto* frame =
      new CaptionFrame(&window, QString::fromLatin1(caption), kBlack, QColor(224, 224, 224), DesignFont("Arial", 8));
  frame->setObjectName(QString::fromLatin1(name));
  frame->setGeometry(ToPixels(place));
  return frame;
}

} // namespace

CounterFrames BuildCounterFrames(QWidget& window) {
  return {.lines = BuildFrame(window, "fraLines", "Lines", {120, 1440, 1695, 855}),
          .level = BuildFrame(window, "fraLevel", "Level", {120, 2400, 1695, 855})};
}

} // namespace falbrik
