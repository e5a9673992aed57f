#include "screens/game/game_layout.h"

#include <QPixmap>

#include <string>
#include <vector>

#include "assets/pictures.h"
#include "ui/box_rows.h"
#include "ui/control_row.h"
#include "ui/game_squares.h"
#include "ui/picture_field.h"
#include "ui/shapes.h"
#include "ui/twips.h"
#include "ui/window_setup.h"
#include "ui/palette.h"

namespace falbrik {

// The control tables are laid out by hand, one control to a row with its
// twips in columns, so the formatter keeps out of this file.
// clang-format off

namespace {

enum class Look { Heading, Score, Counter, ScoresHeading, LinesHeading, ScoresTop, LinesTop, TableRow, Button,
                  SoundButton, AboutText };

struct LookSpec {
  const char* family;
  double points;
  bool bold;
  bool underline;
  QColor text;
  QColor background; // kNone: transparent
  bool border;
  Qt::Alignment align;
};

LookSpec LookOf(Look look) {
  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
  switch (look) {
  case Look::Heading: return {"Arial", 20.25, true, true, kRed, kNone, false, left};
  case Look::Score: return {"Verdana", 18, false, false, kRed, kNone, false, left};
  case Look::Counter: return {"Verdana", 18, false, false, kRed, kBlack, false, left};
  case Look::ScoresHeading: return {"Arial", 18, true, false, kYellow, kNone, false, Qt::AlignHCenter | Qt::AlignTop};
  case Look::LinesHeading: return {"Arial", 18, true, false, kGreen, kNone, false, Qt::AlignHCenter | Qt::AlignTop};
  case Look::ScoresTop: return {"Arial", 14.25, true, false, kYellow, kNone, false, left};
  case Look::LinesTop: return {"Arial", 14.25, true, false, kGreen, kNone, false, left};
  case Look::TableRow: return {"Arial", 9.75, false, false, kPlainWhite, kNone, false, left};
  case Look::Button: return {"Arial", 12, true, false, kBlack, kNone, true, Qt::AlignCenter};
  case Look::SoundButton: return {"Arial", 9.75, true, false, kBlack, kPlainWhite, true, Qt::AlignCenter};
  case Look::AboutText:
    return {"Times New Roman", 9, false, false, PlatformLabelText(), PlatformLabelBackground(), true, left};
  }
  return {};
}

// Where a label sits: on the window or inside one of the two frames.
enum class Holder { Window, LinesFrame, LevelFrame };

struct LabelSpec {
  ControlRow control; // a place of width 0: sized to its caption
  Look look;
  QColor background; // buttons: their colour; others: kNone for the look's own
  Holder holder;
  QLabel* GameControls::*label;       // the field a plain label fills, if any
  LabelButton* GameControls::*button; // for a button: the field it fills
};

// The labels, in the order they lie from back to front.
const std::vector<LabelSpec>& Labels() {
  static const std::vector<LabelSpec> labels = {
      {{QStringLiteral("Label4"), QStringLiteral("SCORE:"), {180, 75, 0, 0}}, Look::Heading, kNone, Holder::Window,
       nullptr, nullptr},
      {{QStringLiteral("Label3"), QStringLiteral("0000000"), {180, 720, 0, 0}}, Look::Score, kNone, Holder::Window,
       &GameControls::score, nullptr},
      {{QStringLiteral("lblLines"), QStringLiteral("0"), {120, 360, 975, 405}}, Look::Counter, kNone,
       Holder::LinesFrame, &GameControls::lines, nullptr},
      {{QStringLiteral("lblLevel"), QStringLiteral("0"), {120, 360, 1455, 405}}, Look::Counter, kNone,
       Holder::LevelFrame, &GameControls::level, nullptr},
      {{QStringLiteral("lblMain"), QStringLiteral("New Game"), {120, 5400, 1695, 495}}, Look::Button,
       QColor(255, 128, 0), Holder::Window, nullptr, &GameControls::newGame},
      {{QStringLiteral("lblpause"), QStringLiteral("Pause Game"), {120, 6000, 1695, 495}}, Look::Button,
       QColor(128, 128, 255), Holder::Window, nullptr, &GameControls::pause},
      {{QStringLiteral("lblResume"), QStringLiteral("Resume"), {120, 6000, 1695, 495}}, Look::Button,
       QColor(128, 128, 255), Holder::Window, nullptr, &GameControls::resume},
      {{QStringLiteral("lblAbout"), QStringLiteral("About Falbrik"), {120, 6600, 1695, 495}}, Look::Button, kYellow,
       Holder::Window, nullptr, &GameControls::about},
      {{QStringLiteral("Label9"), QStringLiteral("Commands"), {120, 7200, 1695, 495}}, Look::Button,
       QColor(192, 192, 255), Holder::Window, nullptr, &GameControls::commands},
      {{QStringLiteral("lblSoundOff"), QStringLiteral("Turn Sound Off"), {120, 7800, 1695, 375}}, Look::SoundButton,
       kNone, Holder::Window, nullptr, &GameControls::soundOff},
      {{QStringLiteral("lblSoundOn"), QStringLiteral("Turn Sound On"), {120, 7800, 1695, 375}}, Look::SoundButton,
       kNone, Holder::Window, nullptr, &GameControls::soundOn},
      {{QStringLiteral("lblExit"), QStringLiteral("Save / Exit"), {120, 8280, 1695, 495}}, Look::Button, kRed,
       Holder::Window, nullptr, &GameControls::exit},
      // The headings reach 60 twips lower than designed, so that the
      // descender of "p" is not cut off: the fonts here are taller.
      {{QStringLiteral("Label7"), QStringLiteral("Top Falbrik Scores"), {6360, 360, 3375, 435}}, Look::ScoresHeading,
       kNone, Holder::Window, nullptr, nullptr},
      {{QStringLiteral("Label5"), QStringLiteral("Top Falbrik Lines"), {6360, 4920, 3375, 435}}, Look::LinesHeading,
       kNone, Holder::Window, nullptr, nullptr},
  };
  return labels;
}

// The decoration: filled boxes and thin lines, from back to front.
const std::vector<BoxRow>& Boxes() {
  static const std::vector<BoxRow> boxes = {
      {{0, -120, 1935, 3480}, kBlack, kGrey, 1},     // behind the left column's top part
      {{1920, -120, 255, 9255}, kBlack, kGrey, 1},   // the board's left edge
      {{6240, 0, 255, 9735}, kBlack, kGrey, 1},      // the board's right edge
      {{1920, 9000, 4575, 495}, kBlack, kGrey, 1},   // the board's bottom edge
      // Behind the side panel's tables, from the board's right edge on, so
      // that their headings and rows lie wholly on black; from the window's
      // top down to the bottom edge with no gap between them, since any
      // picture left between would leave the piece of the right edge beside
      // it standing alone as a dark square.
      {{6240, 0, 4470, 4335}, kBlack, kGrey, 1},
      {{6240, 4320, 4470, 4680}, kBlack, kGrey, 1},
      {{120, 600, 1695, 735}, kBlack, kGrey, 4},     // the score box
      {{120, 3840, 1695, 1335}, kBlack, kSilver, 2}, // around the preview
      {{6600, 840, 3960, 15}, kNone, kGrey, 1},      // separating lines
      {{6600, 1740, 3960, 15}, kNone, kGrey, 1},
      {{6600, 5400, 3960, 15}, kNone, kGrey, 1},
      {{6600, 6480, 3960, 15}, kNone, kGrey, 1},
  };
  return boxes;
}

// A column of one table: entry 1 has its own place and look, entries 2..10
// are rows 240 twips apart.
struct TableColumn {
  const char* name;
  std::array<QLabel*, kTableEntries> ScoreTableLabels::*labels;
  TwipRect first;
  Look firstLook;
  int rowsLeft;
  int rowsTop;
  int rowsWidth;
};

constexpr int kRowPitch = 240;

const std::array<TableColumn, 4>& Columns() {
  static const std::array<TableColumn, 4> columns = {{
      {"scorearray", &ScoreTableLabels::scorearray, {6480, 1200, 1215, 360}, Look::ScoresTop, 6495, 1920, 1095},
      {"susers", &ScoreTableLabels::susers, {7800, 1200, 2055, 360}, Look::ScoresTop, 7560, 1920, 3075},
      {"linearray", &ScoreTableLabels::linearray, {6480, 5880, 975, 360}, Look::LinesTop, 6495, 6720, 1095},
      {"lusers", &ScoreTableLabels::lusers, {7800, 5880, 1935, 360}, Look::LinesTop, 7560, 6720, 3075},
  }};
  return columns;
}

// Gives the label its look and place; a place without a width is sized to
// the label's text.
void StyleGameLabel(QLabel& label, const LookSpec& look, QColor background, const TwipRect& place,
                    const QString& text) {
  const QColor fill = background.isValid() ? background : look.background;
  StyleLabel(label, LabelLook{DesignFont(look.family, look.points, look.bold, look.underline), look.text, fill,
                              look.border, look.align},
             place, text);
  if (place.width == 0) label.adjustSize();
}

void BuildBackground(QWidget& window) {
  auto* picture = new PictureField(&window, SharedBackground());
  picture->setObjectName("background");
  // Square, and wide enough to reach the window's right edge (10710).
  picture->setGeometry(ToPixels({-1800, -2160, 12510, 12510}));
}

void BuildTables(QWidget& window, GameControls& controls) {
  for (const TableColumn& column : Columns()) {
    for (int k = 0; k < kTableEntries; ++k) {
      auto* label = new QLabel(&window);
      label->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(column.name)).arg(k + 1));
      const bool first = k == 0;
      StyleGameLabel(*label, LookOf(first ? column.firstLook : Look::TableRow), kNone,
                     first ? column.first
                           : TwipRect{column.rowsLeft, column.rowsTop + kRowPitch * (k - 1), column.rowsWidth,
                                      kRowPitch},
                     QString());
      (controls.tables.*column.labels)[k] = label;
    }
  }
  ShowTables(controls.tables, ScoreTables::GameDesign());
}

} // namespace

GameControls BuildGameControls(QWidget& window, const GameState& game) {
  GameControls controls;
  BuildBackground(window);
  BuildBoxes(window, Boxes());
  const GameSquareFields fields = BuildGameSquareFields(window, game);
  controls.board = fields.board;
  controls.preview = fields.preview;
  BuildTables(window, controls);

  const CounterFrames frames = BuildCounterFrames(window);
  for (const LabelSpec& entry : Labels()) {
    QWidget* holder = entry.holder == Holder::LinesFrame   ? frames.lines
                      : entry.holder == Holder::LevelFrame ? static_cast<QWidget*>(frames.level)
                                                          : &window;
    QLabel* label = nullptr;
    if (entry.button != nullptr)
      label = controls.*entry.button = new LabelButton(holder);
    else
      label = new QLabel(holder);
    label->setObjectName(entry.control.name);
    StyleGameLabel(*label, LookOf(entry.look), entry.background, entry.control.place, entry.control.caption);
    if (entry.label != nullptr) controls.*entry.label = label;
  }
  // The about text lies over the board, in front of everything.
  auto* aboutText = new QLabel(&window);
  aboutText->setObjectName("text1");
  StyleGameLabel(*aboutText, LookOf(Look::AboutText), kNone, {2280, 360, 3855, 8295}, QString());
  aboutText->setWordWrap(true);
  aboutText->setCursor(Qt::BlankCursor);
  aboutText->hide();
  controls.aboutText = aboutText;
  controls.resume->hide();
  return controls;
}

// clang-format on

} // namespace falbrik
