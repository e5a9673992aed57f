/*
 * Creates the results window's panels, labels and buttons from positions in twips, and turns
 * clicks and keys into the two ScoresWindowActions callbacks. The Build methods run from back to
 * front, because Qt stacks a later child above its earlier siblings; the panels must come first or
 * they would cover the texts. Labels that change later are kept as pointers for the Show methods,
 * while fixed captions are left to their Qt parent. Keys from a focused button and from the window
 * itself meet in HandleKey.
 */
#include "screens/results/scores_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "assets/pictures.h"
#include "ui/key_codes.h"
#include "ui/palette.h"
#include "ui/shapes.h"
#include "ui/window_setup.h"

namespace falbrik {

namespace {



// The black bands behind the texts and the grey rules, from back to front.
struct BoxSpec {
  // Left, top, width and height in twips; at 96 dpi, 15 twips make one pixel.
  TwipRect place;
  QColor fill;
  QColor border;
  int borderPixels;
};

// Order matters here too: the rule at 600 lies inside the band from 120 to 615, and would vanish
// behind it if it came earlier.
const BoxSpec kBoxes[] = {
    {{-15, 720, 11940, 1335}, kBlack, kPlainWhite, 1}, // table titles and row 1
    {{0, 120, 11940, 495}, kBlack, kBlack, 0},    // the game's own result
    {{-15, 2160, 4800, 4545}, kBlack, kSilver, 1},  // lines rows 2..10
    {{6465, 2160, 5460, 4545}, kBlack, kSilver, 1}, // score rows 2..10
    {{0, 600, 12000, 15}, kNone, kSilver, 1},
    {{0, 120, 12000, 15}, kNone, kSilver, 1},
    {{5625, 120, 15, 480}, kNone, kSilver, 1},
    {{5625, 720, 15, 1320}, kNone, kSilver, 1},
};

LabelLook ArialLook(double points, bool bold, QColor colour, bool underline = false) {
  return {DesignFont("Arial", points, bold, underline), colour, kNone};
}

// The window is the label's parent and deletes it, so callers may drop the returned pointer or
// keep it without owning it.
QLabel* AddLabel(QWidget& window, const LabelLook& look, const TwipRect& place, const QString& text) {
  auto* label = new QLabel(&window);
  StyleLabel(*label, look, place, text);
  return label;
}

// Rows 2..10 of a table lie 480 twips apart from 2340 down.
int RowTop(int row) { return 2340 + 480 * (row - 1); }

// One table's columns: row 1 has a look of its own, rows 2..10 a smaller
// one with a rank label in front.
struct TableSpec {
  // Points at the window's own arrays, so that BuildTables can fill either table's members in one
  // loop.
  std::array<QLabel*, kTableEntries>* numbers;
  std::array<QLabel*, kTableEntries>* names;
  const char* numberDesign;
  TwipRect firstNumber, firstName;
  int rankLeft, numberLeft, numberWidth, nameLeft;
  QColor rowNameColour;
};

} // namespace

ScoresWindow::ScoresWindow(ScoresWindowActions actions)
    : actions_(std::move(actions)), background_(QPixmap::fromImage(BackgroundPicture())) {
  SetUpScreenWindow(*this, QStringLiteral("Falbrik"), kScoresWindowWidth, kScoresWindowHeight);
  setWindowIcon(WindowIcon());
  // Promises Qt that paintEvent fills the whole area, since nothing is erased beforehand.
  setAttribute(Qt::WA_OpaquePaintEvent);
  BuildPanels();
  BuildResultLine();
  BuildTables();
  BuildNotices();
  BuildButtons();
  // Gives the keyboard a definite start: Enter plays again until the focus moves to Exit.
  again_->setFocus();
}

void ScoresWindow::BuildPanels() {
  for (const BoxSpec& box : kBoxes) {
    auto* shape = new ShapeBox(this, box.fill, box.border, box.borderPixels);
    shape->setGeometry(ToPixels(box.place));
  }
}

void ScoresWindow::BuildResultLine() {
  AddLabel(*this, ArialLook(14.25, true, kGreen), {150, 195, 1800, 495}, QStringLiteral("Your Lines:"));
  yourLines_ = AddLabel(*this, ArialLook(18, true, kPlainWhite), {1905, 150, 2535, 375}, QStringLiteral("000"));
  AddLabel(*this, ArialLook(14.25, true, kYellow), {5790, 195, 1800, 495}, QStringLiteral("Your Score:"));
  yourScore_ = AddLabel(*this, ArialLook(18, true, kPlainWhite), {7605, 150, 2535, 375}, QStringLiteral("0000000"));
}

void ScoresWindow::BuildTables() {
  AddLabel(*this, ArialLook(18, true, kRed, true), {1080, 840, 4335, 495}, QStringLiteral("Ultimate High Lines"));
  AddLabel(*this, ArialLook(18, true, kRed, true), {7050, 840, 4215, 495}, QStringLiteral("Ultimate High Score"));
  // The values follow TableSpec's order. For the lines table, ranks start at 30, and numbers at
  // 750 with a width of 600, so they end at 1350, short of the names at 1410.
  const TableSpec tables[] = {
      {&linearray_, &lusers_, "000", {60, 1440, 900, 495}, {1215, 1440, 4200, 495}, 30, 750, 600, 1410, kGreen},
      {&scorearray_, &susers_, "0000000", {5700, 1440, 1575, 375}, {7500, 1440, 4200, 495}, 6510, 7230, 1215, 8550,
       kYellow},
  };
  const QString unnamed = QStringLiteral("--------");
  for (const TableSpec& table : tables) {
    const QString design = QString::fromLatin1(table.numberDesign);
    (*table.numbers)[0] = AddLabel(*this, ArialLook(18, true, kPlainWhite), table.firstNumber, design);
    (*table.names)[0] = AddLabel(*this, ArialLook(18, true, kCyan), table.firstName, unnamed);
    // Index 0 is the first place, already built above in its larger look, so the loop starts at
    // index 1.
    for (int row = 1; row < kTableEntries; ++row) {
      // Index 1 gives 2340 and is labelled #2; index 9 gives 2340 + 480 * 8 = 6180 and is labelled
      // #10. That last label ends at 6555, inside the black band, which reaches down to 6705.
      const int top = RowTop(row);
      AddLabel(*this, ArialLook(14.25, false, kRed), {table.rankLeft, top, 600, 375},
               QStringLiteral("#%1:").arg(row + 1));
      (*table.numbers)[row] =
          AddLabel(*this, ArialLook(14.25, false, kPlainWhite), {table.numberLeft, top, table.numberWidth, 375}, design);
      (*table.names)[row] =
          AddLabel(*this, ArialLook(14.25, false, table.rowNameColour), {table.nameLeft, top, 3300, 375}, unnamed);
    }
  }
}

void ScoresWindow::BuildNotices() {
  // Both notices share this look and stand one above the other between the two tables: the first
  // ends at 3600, the second starts at 3840.
  LabelLook look = ArialLook(21.75, true, kPlainWhite);
  look.align = Qt::AlignHCenter | Qt::AlignTop;
  newHighScore_ = AddLabel(*this, look, {4770, 2100, 1680, 1500}, QStringLiteral("NEW HIGH SCORE!"));
  newHighLines_ = AddLabel(*this, look, {4770, 3840, 1680, 1500}, QStringLiteral("NEW HIGH LINES!"));
  for (QLabel* notice : {newHighScore_, newHighLines_}) {
    // Each text is too wide for its 1680 twips at this size, so it has to break into several
    // lines.
    notice->setWordWrap(true);
    notice->hide();
  }
}

void ScoresWindow::BuildButtons() {
  const auto makeButton = [this](const QString& caption, const TwipRect& place) {
    auto* button = new QPushButton(caption, this);
    button->setGeometry(ToPixels(place));
    button->setFont(DesignFont("Times New Roman", 12));
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, kPlainWhite);
    button->setPalette(palette);
    // A focused button gets key presses before the window does; without the filter it could use up
    // a key that HandleKey wants.
    button->installEventFilter(this);
    return button;
  };
  again_ = makeButton(QStringLiteral("Play Again"), {4965, 5610, 1335, 525});
  exit_ = makeButton(QStringLiteral("Exit"), {4965, 6210, 1335, 495});
  again_->setDefault(true);
  // The actions may end the program or close the screen; nothing here runs
  // after them.
  connect(again_, &QPushButton::clicked, this, [this] { actions_.playAgain(); });
  connect(exit_, &QPushButton::clicked, this, [this] { actions_.exit(); });
}

void ScoresWindow::ShowResult(const QString& score, const QString& lines) {
  yourScore_->setText(score);
  yourLines_->setText(lines);
}

void ScoresWindow::ShowTables(const ScoreTables& tables) {
  // Copies all ten rows of both tables, so entries that moved down are redrawn along with a new
  // one. QString::fromStdString reads the bytes as UTF-8.
  for (int row = 0; row < kTableEntries; ++row) {
    scorearray_[row]->setText(QString::fromStdString(tables.scorearray[row]));
    susers_[row]->setText(QString::fromStdString(tables.susers[row]));
    linearray_[row]->setText(QString::fromStdString(tables.linearray[row]));
    lusers_[row]->setText(QString::fromStdString(tables.lusers[row]));
  }
}

void ScoresWindow::ShowNewHighScore(bool visible) { newHighScore_->setVisible(visible); }
void ScoresWindow::ShowNewHighLines(bool visible) { newHighLines_->setVisible(visible); }

// True means the key was used up and must go no further. The action may already have closed the
// screen by then, so no member is touched after it.
bool ScoresWindow::HandleKey(const QKeyEvent& event) {
  const KeyPress key = ReadKeyPress(event);
  if (IsCtrlX(key)) {
    actions_.exit();
    return true;
  }
  // Enter goes through click(), so it takes the same path as the mouse: the clicked signal and the
  // action connected to it.
  if (key.code == kKeyEnter) {
    // As on the original platform, a push button that has the focus takes
    // Enter for itself; otherwise the default button does.
    (exit_->hasFocus() ? exit_ : again_)->click();
    return true;
  }
  return false;
}

bool ScoresWindow::eventFilter(QObject* watched, QEvent* event) {
  // The type is tested first because the cast to QKeyEvent is valid just for key events.
  if (event->type() == QEvent::KeyPress && HandleKey(static_cast<const QKeyEvent&>(*event))) return true;
  return QWidget::eventFilter(watched, event);
}

void ScoresWindow::keyPressEvent(QKeyEvent* event) {
  // Other keys go to QWidget, whose default handling ignores them and lets them pass on.
  if (!HandleKey(*event)) QWidget::keyPressEvent(event);
}

void ScoresWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Red covers whatever the picture leaves bare, and the whole window when the picture is null.
  painter.fillRect(rect(), kRed);
  if (!background_.isNull()) painter.drawPixmap(0, 0, background_);
}

// The window manager's close would skip the screen's own steps; the screen
// is left only through its buttons and keys.
void ScoresWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

} // namespace falbrik
