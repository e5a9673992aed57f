// Every caption fits its label at this run's display scale, in the fonts the
// program really gets here (the layouts were made for Arial, Verdana and
// Times New Roman; Debian gives Liberation and DejaVu fonts for them). A
// caption fits when, laid out as its label lays it out, no ink of it falls
// outside the label's text area.
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <map>
#include <optional>
#include <sstream>

#include "game_fixture.h"
#include "pictures.h"
#include "results_fixture.h"
#include "keys_fixture.h"
#include "screens/title/intro_field.h"
#include "title_fixture.h"
#include "ui/scripted_dialogs.h"
#include "ui/twips.h"

namespace falbrik {
namespace {

// A text as one control lays it out.
struct Caption {
  std::string control;
  QString text;
  QFont font;
  QRect box; // the area the control lays its text out in
  int flags;
};

// Where a label lays out its text: its contents less its margin and, for a
// framed label left with its automatic indent, half an "x" from each
// aligned edge (as the toolkit documents it).
QRect LabelTextArea(const QLabel& label) {
  const int margin = label.margin();
  QRect area = label.contentsRect().adjusted(margin, margin, -margin, -margin);
  int indent = label.indent();
  if (indent < 0 && label.frameWidth() > 0)
    indent = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
  if (indent > 0) {
    const Qt::Alignment align = label.alignment();
    if (align & Qt::AlignLeft) area.setLeft(area.left() + indent);
    if (align & Qt::AlignRight) area.setRight(area.right() - indent);
    if (align & Qt::AlignTop) area.setTop(area.top() + indent);
    if (align & Qt::AlignBottom) area.setBottom(area.bottom() - indent);
  }
  return area;
}

Caption OfLabel(const QLabel& label, const QString& text) {
  const int flags = static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
  const QString name = label.objectName().isEmpty() ? label.text() : label.objectName();
  return {name.toStdString(), text, label.font(), LabelTextArea(label), flags};
}

Caption OfButton(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  if (button.isDefault()) option.features |= QStyleOptionButton::DefaultButton;
  const QRect area = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  return {button.objectName().toStdString(), button.text(), button.font(), area,
          Qt::AlignCenter | Qt::TextShowMnemonic};
}

// Every label and push button on the window with the caption it shows now,
// and with `others` (by control name) that it shows at other times.
std::vector<Caption> CaptionsOf(const QWidget& window, const std::multimap<std::string, QString>& others = {}) {
  std::vector<Caption> captions;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) captions.push_back(OfLabel(*label, label->text()));
    const auto [from, to] = others.equal_range(label->objectName().toStdString());
    for (auto other = from; other != to; ++other) captions.push_back(OfLabel(*label, other->second));
  }
  for (const QPushButton* button : window.findChildren<QPushButton*>()) captions.push_back(OfButton(*button));
  return captions;
}

// How many device pixels of ink the caption, painted at `scale`, puts
// outside `allowed` (in the caption box's coordinates), by default its area.
int InkOutside(const Caption& caption, double scale, std::optional<QRect> allowed = std::nullopt) {
  const int room = 64; // around the area: ink may stray far
  const QSize logical = caption.box.size() + QSize(2 * room, 2 * room);
  const QRect clear = allowed.value_or(caption.box).translated(QPoint(room, room) - caption.box.topLeft());
  QImage picture(QSize(qCeil(logical.width() * scale), qCeil(logical.height() * scale)), QImage::Format_RGB32);
  picture.setDevicePixelRatio(scale);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    painter.setFont(caption.font);
    painter.setPen(Qt::black);
    // Unclipped, to see where the ink would go.
    painter.drawText(QRect(QPoint(room, room), caption.box.size()), caption.flags | Qt::TextDontClip, caption.text);
  }
  const QRect inside(
      QPoint(qRound(clear.left() * scale), qRound(clear.top() * scale)),
      QPoint(qRound((clear.left() + clear.width()) * scale) - 1, qRound((clear.top() + clear.height()) * scale) - 1));
  int outside = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (!inside.contains(x, y) && picture.pixel(x, y) != qRgb(255, 255, 255)) ++outside;
    }
  }
  return outside;
}

void ExpectAllFit(const std::string& screen, const std::vector<Caption>& captions, double scale) {
  ASSERT_FALSE(captions.empty()) << screen;
  for (const Caption& caption : captions) {
    EXPECT_EQ(InkOutside(caption, scale), 0)
        << screen << " " << caption.control << " \"" << caption.text.toStdString() << "\" in " << caption.box.width()
        << "x" << caption.box.height() << " at scale " << scale << " ("
        << QFontInfo(caption.font).family().toStdString() << " " << caption.font.pixelSize() << " px)";
  }
}

// The check itself: a caption one letter too wide or one line too tall for
// its area is seen, and the same caption in room enough is not.
TEST(CaptionCheck, SeesInkOutsideTheArea) {
  const QFont font = DesignFont("Arial", 8.25, true);
  const QFontMetrics metrics(font);
  const QString word = QStringLiteral("Configuration");
  const int width = metrics.horizontalAdvance(word);
  const int twoLines = metrics.lineSpacing() + metrics.height();
  const double scale = qApp->devicePixelRatio();
  const int wrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
  EXPECT_EQ(InkOutside({"wide enough", word, font, QRect(0, 0, width + 2, metrics.height() + 2), wrap}, scale), 0);
  EXPECT_GT(InkOutside({"too narrow", word, font, QRect(0, 0, width - 8, metrics.height() + 2), wrap}, scale), 0);
  const QString caption = QStringLiteral("Save ") + word;
  EXPECT_EQ(InkOutside({"tall enough", caption, font, QRect(0, 0, width + 2, twoLines + 2), wrap}, scale), 0);
  EXPECT_GT(InkOutside({"too low", caption, font, QRect(0, 0, width + 2, twoLines - 6), wrap}, scale), 0);
}

using TitleCaptions = testing::TitleTest;

TEST_F(TitleCaptions, EveryCaptionAndCreditFits) {
  TitleWindow& window = ShowTitle();
  ShowStill(window);
  std::vector<Caption> captions = CaptionsOf(window);
  QPushButton& start = *window.controls().button(TitleButton::Start);
  start.setText(QString::fromLatin1(kContinueGame));
  captions.push_back(OfButton(start));
  window.controls().button(TitleButton::SetMotd)->show();
  for (const CreditDesign& credit : kCredits) {
    captions.push_back({std::string(credit.caption),
                        QString::fromUtf8(credit.caption.data(), static_cast<qsizetype>(credit.caption.size())),
                        window.controls().intro->font(),
                        QRect(0, 0, TwipsToPixels(credit.width), TwipsToPixels(kCreditHeight)),
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine});
  }
  ExpectAllFit("title", captions, ScaleOf(window));
}

using GameCaptions = GameFixture;

TEST_F(GameCaptions, EveryCaptionFits) {
  Open();
  ShowStill(window());
  // The counters as a long game leaves them.
  ExpectAllFit("game", CaptionsOf(window(), {{"lblLines", "999"}, {"lblLevel", "18"}, {"Label3", "9999999"}}),
               ScaleOf(window()));
}

using KeysCaptions = KeysFixture;

TEST_F(KeysCaptions, EveryCaptionAndKeyNameFits) {
  screen.Open();
  KeysWindow& window = *screen.window();
  ShowStill(window);
  std::vector<Caption> captions = CaptionsOf(window);
  for (const char* name : {"Right Arrow", "Down Arrow", "Left Arrow", "Up Arrow", "Spacebar", "W"}) {
    captions.push_back(OfLabel(window.nameLabel(Binding::Right), QString::fromLatin1(name)));
  }
  ExpectAllFit("keys", captions, ScaleOf(window));
}

using ResultsCaptions = ResultsFixture;

TEST_F(ResultsCaptions, EveryCaptionFits) {
  ResultsScreen& scores = GameOver(1234567, 999);
  ShowStill(*scores.window());
  ExpectAllFit("results", CaptionsOf(*scores.window()), ScaleOf(*scores.window()));
}

// Found on a desktop: "NEW HIGH SCORE!" touched both tables' edges at
// scales 1 and 1.5. The notices fill the gap between the tables, so their
// ink keeps a few pixels clear of each side of it.
TEST_F(ResultsCaptions, TheNoticesKeepClearOfTheTablesEdges) {
  ResultsScreen& scores = GameOver(1234567, 999);
  ResultsWindow& window = *scores.window();
  window.ShowNewHighScore(true);
  window.ShowNewHighLines(true);
  ShowStill(window);
  SaveLook(window, "results_notices");
  constexpr int kClear = 3;
  for (const QLabel* notice : {&window.newHighScore(), &window.newHighLines()}) {
    const Caption caption = OfLabel(*notice, notice->text());
    // The caption's box is in the label's own coordinates, as its rectangle is.
    EXPECT_EQ(InkOutside(caption, ScaleOf(window), notice->rect().adjusted(kClear, 0, -kClear, 0)), 0)
        << caption.control << " at scale " << ScaleOf(window) << " (" << QFontInfo(caption.font).family().toStdString()
        << " " << caption.font.pixelSize() << " px)";
  }
}

} // namespace
} // namespace falbrik
