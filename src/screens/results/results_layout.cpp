#include "screens/results/results_layout.h"

#include <QFontMetricsF>

#include <algorithm>
#include <vector>

#include "ui/box_rows.h"
#include "ui/control_row.h"
#include "ui/focus_button.h"
#include "ui/palette.h"
#include "ui/twips.h"
#include "ui/window_setup.h"

namespace falbrik {

// The control tables are laid out by hand, one control to a row with its
// twips in columns, so the formatter keeps out of this file.
// clang-format off

namespace {

// The black bands behind the texts and the grey rules, from back to front.
const BoxRow kBoxes[] = {
    {{-15, 720, 11940, 1335}, kBlack, kPlainWhite, 1}, // table titles and row 1
    {{0, 120, 11940, 495}, kBlack, kBlack, 0},         // the game's own result
    {{-15, 2160, 4800, 4545}, kBlack, kSilver, 1},     // lines rows 2..10
    {{6465, 2160, 5460, 4545}, kBlack, kSilver, 1},    // score rows 2..10
    {{0, 600, 12000, 15}, kNone, kSilver, 1},
    {{0, 120, 12000, 15}, kNone, kSilver, 1},
    {{5625, 120, 15, 480}, kNone, kSilver, 1},
    {{5625, 720, 15, 1320}, kNone, kSilver, 1},
};

LabelLook ArialLook(double points, bool bold, QColor colour, bool underline = false) {
  return {DesignFont("Arial", points, bold, underline), colour, kNone};
}

// One label: its row, look, and the field it fills, if any.
struct LabelRow {
  ControlRow control;
  LabelLook look;
  QLabel** field;
};

// Rows 2..10 of a table lie 480 twips apart from 2340 down.
int RowTop(int row) { return 2340 + 480 * (row - 1); }

// One table's columns: row 1 has a look of its own, rows 2..10 a smaller
// one with a rank label in front.
struct TableSpec {
  std::array<QLabel*, kTableEntries>* numbers;
  std::array<QLabel*, kTableEntries>* names;
  const char* numberName;
  const char* nameName;
  const char* numberDesign;
  TwipRect firstNumber, firstName;
  int rankLeft, numberLeft, numberWidth, nameLeft;
  QColor rowNameColour;
};

void AddTableRows(std::vector<LabelRow>& rows, const TableSpec& table) {
  const QString design = QString::fromLatin1(table.numberDesign);
  const QString unnamed = QString::fromLatin1(kUnnamedRow);
  const auto cell = [](const char* column, int row) {
    return QStringLiteral("%1%2").arg(QLatin1String(column)).arg(row + 1);
  };
  rows.push_back({{cell(table.numberName, 0), design, table.firstNumber}, ArialLook(18, true, kPlainWhite),
                  &(*table.numbers)[0]});
  rows.push_back(
      {{cell(table.nameName, 0), unnamed, table.firstName}, ArialLook(18, true, kCyan), &(*table.names)[0]});
  for (int row = 1; row < kTableEntries; ++row) {
    const int top = RowTop(row);
    rows.push_back({{QString(), QStringLiteral("#%1:").arg(row + 1), {table.rankLeft, top, 600, 375}},
                    ArialLook(14.25, false, kRed), nullptr});
    rows.push_back({{cell(table.numberName, row), design, {table.numberLeft, top, table.numberWidth, 375}},
                    ArialLook(14.25, false, kPlainWhite), &(*table.numbers)[row]});
    rows.push_back({{cell(table.nameName, row), unnamed, {table.nameLeft, top, 3300, 375}},
                    ArialLook(14.25, false, table.rowNameColour), &(*table.names)[row]});
  }
}

// The labels, from back to front.
std::vector<LabelRow> LabelRows(ResultsControls& controls) {
  LabelLook notice = ArialLook(21.75, true, kPlainWhite);
  notice.align = Qt::AlignHCenter | Qt::AlignTop;
  std::vector<LabelRow> rows = {
      {{QString(), QStringLiteral("Your Lines:"), {150, 195, 1800, 495}}, ArialLook(14.25, true, kGreen), nullptr},
      {{QStringLiteral("yourlines"), QStringLiteral("000"), {1905, 150, 2535, 375}},
       ArialLook(18, true, kPlainWhite), &controls.yourLinesLabel},
      {{QStringLiteral("lblyourscore"), QStringLiteral("Your Score:"), {5790, 195, 1800, 495}},
       ArialLook(14.25, true, kYellow), nullptr},
      {{QStringLiteral("yourscore"), QStringLiteral("0000000"), {7605, 150, 2535, 375}},
       ArialLook(18, true, kPlainWhite), &controls.yourScoreLabel},
      {{QString(), QStringLiteral("Ultimate High Lines"), {1080, 840, 4335, 495}}, ArialLook(18, true, kRed, true),
       nullptr},
      {{QString(), QStringLiteral("Ultimate High Score"), {7050, 840, 4215, 495}}, ArialLook(18, true, kRed, true),
       nullptr},
  };
  ScoreTableLabels& tables = controls.tables;
  AddTableRows(rows, {&tables.linearray, &tables.lusers, "linearray", "lusers", "000", {60, 1440, 900, 495},
                      {1215, 1440, 4200, 495}, 30, 750, 600, 1410, kGreen});
  AddTableRows(rows, {&tables.scorearray, &tables.susers, "scorearray", "susers", "0000000", {5700, 1440, 1575, 375},
                      {7500, 1440, 4200, 495}, 6510, 7230, 1215, 8550, kYellow});
  rows.push_back({{QStringLiteral("lblNewHighScore"), QStringLiteral("NEW HIGH SCORE!"), {4770, 2100, 1680, 1500}},
                  notice, &controls.newHighScoreLabel});
  rows.push_back({{QStringLiteral("lblNewHighLines"), QStringLiteral("NEW HIGH LINES!"), {4770, 3840, 1680, 1500}},
                  notice, &controls.newHighLinesLabel});
  return rows;
}

// Pixels of the gap between the tables that the notices leave free on each
// side: they lie between the two tables' bands, which meet them edge to edge.
constexpr int kNoticeMargin = 4;

// The widest word of `text` in `font`, ink or advance, whichever is wider:
// the notices break at their spaces, so a word is a line.
qreal WidestWord(const QFont& font, const QString& text) {
  const QFontMetricsF metrics(font);
  qreal widest = 0;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    widest = std::max({widest, metrics.horizontalAdvance(word), metrics.tightBoundingRect(word).width()});
  return widest;
}

// The design's 21.75-point bold fills the gap to its edges with the longest
// word ("SCORE!"), and the fonts found here may be wider still: both notices
// take the largest size, one pixel at a time, at which every word of either
// leaves the margin on both sides.
void FitNotices(QLabel& score, QLabel& lines) {
  QFont font = score.font();
  const qreal room = score.width() - 2 * kNoticeMargin;
  constexpr int kSmallest = 8;
  while (font.pixelSize() > kSmallest &&
         std::max(WidestWord(font, score.text()), WidestWord(font, lines.text())) > room)
    font.setPixelSize(font.pixelSize() - 1);
  for (QLabel* notice : {&score, &lines}) {
    notice->setFont(font);
    notice->setContentsMargins(kNoticeMargin, 0, kNoticeMargin, 0);
  }
}

struct ButtonRow {
  ControlRow control;
  QPushButton* ResultsControls::*field;
};

const ButtonRow kButtons[] = {
    {{QStringLiteral("cmdAgain"), QStringLiteral("Play Again"), {4965, 5610, 1335, 525}},
     &ResultsControls::playAgainButton},
    {{QStringLiteral("cmdExit"), QStringLiteral("Exit"), {4965, 6210, 1335, 495}}, &ResultsControls::exitButton},
};

} // namespace

ResultsControls BuildResultsControls(QWidget& window) {
  ResultsControls controls;
  BuildBoxes(window, kBoxes);
  for (const LabelRow& row : LabelRows(controls)) {
    auto* label = new QLabel(&window);
    StyleLabelRow(*label, row.control, row.look);
    if (row.field != nullptr) *row.field = label;
  }
  for (QLabel* notice : {controls.newHighScoreLabel, controls.newHighLinesLabel}) {
    notice->setWordWrap(true);
    notice->hide();
  }
  FitNotices(*controls.newHighScoreLabel, *controls.newHighLinesLabel);
  for (const ButtonRow& row : kButtons) {
    auto* button = new FocusButton(QString(), &window);
    PlaceButtonRow(*button, row.control);
    button->setFont(DesignFont("Times New Roman", 12));
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, kPlainWhite);
    button->setPalette(palette);
    controls.*row.field = button;
  }
  controls.playAgainButton->setDefault(true);
  return controls;
}

// clang-format on

} // namespace falbrik
