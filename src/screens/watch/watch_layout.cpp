#include "screens/watch/watch_layout.h"

#include <vector>

#include "assets/pictures.h"
#include "ui/box_rows.h"
#include "ui/control_row.h"
#include "ui/game_squares.h"
#include "ui/palette.h"
#include "ui/picture_field.h"
#include "ui/shapes.h"
#include "ui/window_setup.h"

namespace falbrik {

// The control tables are laid out by hand, one control to a row with its
// twips in columns, so the formatter keeps out of this file.
// clang-format off

namespace {

// As the game window draws them, so that a watched game looks as it did.
const BoxRow kBoxes[] = {
    {{0, -120, 1935, 3480}, kBlack, kGrey, 1},     // behind the left column's top part
    {{1920, -120, 255, 9255}, kBlack, kGrey, 1},   // the board's left edge
    {{6240, 0, 255, 9735}, kBlack, kGrey, 1},      // the board's right edge
    {{1920, 9000, 4575, 495}, kBlack, kGrey, 1},   // the board's bottom edge
    {{120, 600, 1695, 735}, kBlack, kGrey, 4},     // the score box
    {{120, 3840, 1695, 1335}, kBlack, kSilver, 2}, // around the preview
    {{120, 5400, 1695, 3480}, kBlack, kGrey, 1},   // behind the notes
};

enum class Holder { Window, LinesFrame, LevelFrame };

struct LabelSpec {
  ControlRow control; // a place of width 0: sized to its caption
  LabelLook look;
  Holder holder;
  QLabel* WatchControls::*field;
};

LabelLook Look(const char* family, double points, bool bold, bool underline, QColor text, QColor background) {
  return {DesignFont(family, points, bold, underline), text, background};
}

std::vector<LabelSpec> Labels() {
  LabelLook note = Look("Arial", 9.75, true, false, kPlainWhite, kNone);
  LabelLook keys = Look("Arial", 8.25, false, false, kPlainWhite, kNone);
  return {
      {{QStringLiteral("Label4"), QStringLiteral("SCORE:"), {180, 75, 0, 0}},
       Look("Arial", 20.25, true, true, kRed, kNone), Holder::Window, nullptr},
      {{QStringLiteral("Label3"), QStringLiteral("0000000"), {180, 720, 0, 0}},
       Look("Verdana", 18, false, false, kRed, kNone), Holder::Window, &WatchControls::score},
      {{QStringLiteral("lblLines"), QStringLiteral("0"), {120, 360, 975, 405}},
       Look("Verdana", 18, false, false, kRed, kBlack), Holder::LinesFrame, &WatchControls::lines},
      {{QStringLiteral("lblLevel"), QStringLiteral("0"), {120, 360, 1455, 405}},
       Look("Verdana", 18, false, false, kRed, kBlack), Holder::LevelFrame, &WatchControls::level},
      {{QStringLiteral("watchState"), QString(), {180, 5460, 1575, 1860}}, note, Holder::Window,
       &WatchControls::state},
      {{QStringLiteral("watchKeys"), QStringLiteral("Space: pause, resume\nRight: four times as fast\nEsc, Ctrl+X: close"),
        {180, 7380, 1575, 1440}}, keys, Holder::Window, &WatchControls::keys},
  };
}

} // namespace

WatchControls BuildWatchControls(QWidget& window, const GameState& game) {
  WatchControls controls;
  auto* picture = new PictureField(&window, SharedBackground());
  picture->setObjectName("background");
  picture->setGeometry(ToPixels({-1800, -2160, 12510, 12510}));
  BuildBoxes(window, kBoxes);
  const GameSquareFields fields = BuildGameSquareFields(window, game);
  controls.board = fields.board;
  controls.preview = fields.preview;

  const CounterFrames frames = BuildCounterFrames(window);
  for (const LabelSpec& entry : Labels()) {
    QWidget* holder = entry.holder == Holder::LinesFrame   ? frames.lines
                      : entry.holder == Holder::LevelFrame ? static_cast<QWidget*>(frames.level)
                                                          : &window;
    auto* label = new QLabel(holder);
    StyleLabelRow(*label, entry.control, entry.look);
    if (entry.control.place.width == 0) label->adjustSize();
    if (entry.field != nullptr) controls.*entry.field = label;
  }
  controls.state->setWordWrap(true);
  controls.keys->setWordWrap(true);
  return controls;
}

// clang-format on

} // namespace falbrik
